#!/usr/bin/env bash
# A session in a real window, driven with xdotool as a user would, is
# recorded with --record; replayed headless, it must reach the same picture.
# The user drags on the screen, tilts, types a name into the edit field,
# presses OK, turns the device and leaves with Esc.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  # ctest reports exit code 77 as skipped (SKIP_RETURN_CODE).
  echo "no display; run under xvfb-run"
  exit 77
fi

"$exe" --record "$work/session.txt" --screenshot "$work/live.png" --quiet &
pid=$!
sleep 1.5

# The window is at the desktop's top-left corner, so desktop pixels are
# window pixels. Phone portrait: the screen starts at (33, 131).
step() { xdotool "$@"; sleep 0.25; }
step mousemove 150 400 mousedown 1      # the free room under OK
step mousemove 180 430
step mousemove 210 460 mouseup 1
step mousemove 291 659 mousedown 1      # the tilt pad's centre
step mousemove 331 679
sleep 0.5
step mouseup 1
step mousemove 100 270 click 1          # the edit field
step type "Ann"
step key Return
step mousemove 80 340 click 1           # OK
step mousemove 92 668 click 1           # ROTATE
step mousemove 300 150 click 1          # a touch in landscape
step key Escape
wait "$pid"

test -s "$work/live.png"
grep -q " char 65" "$work/session.txt"
"$exe" --headless --script "$work/session.txt" --screenshot "$work/replay.png" --quiet

if ! cmp -s "$work/live.png" "$work/replay.png"; then
  out=${TEST_OUTPUT_DIR:-/tmp}
  cp "$work/live.png" "$out/record-live.png"
  cp "$work/replay.png" "$out/record-replay.png"
  cp "$work/session.txt" "$out/record-session.txt"
  echo "the replay differs from the live session; pictures in $out"
  exit 1
fi
echo "recorded session replayed to the same picture"
