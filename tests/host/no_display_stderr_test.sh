#!/usr/bin/env bash
# Without a display, a windowed run says so through its diagnostic channel
# and nothing else reaches standard error: the libraries SDL probes (the
# Wayland client complains about XDG_RUNTIME_DIR) are held back, and --quiet
# leaves standard error empty.
set -uo pipefail
exe=$1
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$exe" --frames 2 "$@" 2>&1 >/dev/null; }
failed=0

err=$(run)
code=$?
expected="corvella: cannot open a window: no display is available (neither an X11 nor a Wayland display could be opened).
Run with --headless to play without a window."
if [ "$code" -ne 1 ]; then
  echo "exit code $code without a display, expected 1"
  failed=1
fi
if [ "$err" != "$expected" ]; then
  echo "standard error without a display:"
  echo "$err"
  echo "expected:"
  echo "$expected"
  failed=1
fi

err=$(run --quiet)
if [ -n "$err" ]; then
  echo "standard error with --quiet:"
  echo "$err"
  failed=1
fi
exit $failed
