#!/usr/bin/env bash
# A headless run loads none of the window system's libraries; a windowed run
# loads SDL when it opens its window (so the check below can fail).
set -euo pipefail
exe=$1
loaded() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -E 'calling init: .*lib(SDL2|X11|Xext)' || true; }
headless=$(loaded "$exe" --headless --frames 2 --quiet)
if [ -n "$headless" ]; then
  echo "a headless run loaded window libraries:"
  echo "$headless"
  exit 1
fi
if [ -n "${DISPLAY:-}" ]; then
  windowed=$(loaded "$exe" --frames 2 --quiet)
  if ! grep -q libSDL2 <<<"$windowed"; then
    echo "a windowed run did not load SDL; the check above proves nothing"
    exit 1
  fi
fi
echo "headless run: no window libraries loaded"
