#!/usr/bin/env bash
# Without a display, a windowed run says so through its diagnostic channel
# (and with a display SDL cannot use, or no SDL, what failed instead)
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

# Any other failure says what failed, in SDL's own words or the loader's,
# never that there is no display.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=nosuchdriver "$exe" --frames 2 2>&1 >/dev/null)
code=$?
case "$err" in
"corvella: cannot open a window: SDL's video driver from SDL_VIDEODRIVER could not start: "?*) ;;
*)
  echo "standard error with a video driver SDL does not have:"
  echo "$err"
  failed=1
  ;;
esac
[ "$code" -eq 1 ] || { echo "exit code $code with a video driver SDL does not have, expected 1"; failed=1; }

broken=$(mktemp -d)
trap 'rm -rf "$broken"' EXIT
echo "not a library" >"$broken/libSDL2-2.0.so.0"
echo "not a library" >"$broken/libSDL2.so"
err=$(LD_LIBRARY_PATH="$broken" "$exe" --frames 2 2>&1 >/dev/null)
code=$?
case "$err" in
"corvella: cannot open a window: the SDL2 library cannot be loaded ("*"libSDL2-2.0.so.0"*")."*) ;;
*)
  echo "standard error with a broken SDL2 library:"
  echo "$err"
  failed=1
  ;;
esac
[ "$code" -eq 1 ] || { echo "exit code $code with a broken SDL2 library, expected 1"; failed=1; }

err=$(run --quiet)
if [ -n "$err" ]; then
  echo "standard error with --quiet:"
  echo "$err"
  failed=1
fi
exit $failed
