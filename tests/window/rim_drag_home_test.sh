#!/usr/bin/env bash
# In a real window: dragging the device by its rim moves the window with the
# mouse, and the home button (found where the window now is) ends the program
# through AppShutdown with exit status 0.
set -euo pipefail
exe=$1
if [ -z "${DISPLAY:-}" ]; then
  # ctest reports exit code 77 as skipped (SKIP_RETURN_CODE).
  echo "no display; run under xvfb-run"
  exit 77
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$exe" 2>"$log" &
pid=$!
sleep 1.5
wid=$(xdotool search --name '^Corvella$' | head -n 1)
position() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }
test "$(position)" = "0 0"

# Phone portrait: x 10 lies on the rim, left of the body rectangle (from 30).
xdotool mousemove 10 300 mousedown 1; sleep 0.2
xdotool mousemove 60 340; sleep 0.2
xdotool mousemove 110 380; sleep 0.2
xdotool mouseup 1; sleep 0.3
test "$(position)" = "100 80"

# The home button's square starts at window (156, 624).
xdotool mousemove $((100 + 190)) $((80 + 660)) click 1
status=0
wait "$pid" || status=$?
test "$status" -eq 0
grep -q "showcase: OK was pressed 0 times" "$log"
echo "rim drag moved the window; home ended the program with AppShutdown"
