#!/usr/bin/env bash
# window_smoke.sh WINDOWS_PROGRAM
#
# The Windows program in a real window under Wine: a 728 x 728 window titled
# "Corvella" opens, cut to the device's outline (its bounding shape is smaller
# than the window), F12 writes a screenshot, F10 leaves the program running
# (no menu loop takes the keyboard), and Esc ends it with exit code 0.
# First, without a display too: the game is a windowed program, so no
# console window opens beside it. The rest is skipped (77) without a display.
set -uo pipefail
program=$(realpath "$1")
fail() { echo "FAILED: $*"; exit 1; }

subsystem=$(x86_64-w64-mingw32-objdump -p "$program" | awk '$1 == "Subsystem" {print $3, $4}')
[ "$subsystem" = "(Windows GUI)" ] || fail "$program is not a windowed program: its subsystem is $subsystem"
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
for tool in xdotool xwininfo; do
  command -v $tool >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
run="$CORVELLA_SOURCE/scripts/wine-run"

dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
cp "$program" "$dir/"
ln -s "$(dirname "$program")/Assets" "$dir/Assets"
[ -d "$(dirname "$program")/Sounds" ] && ln -s "$(dirname "$program")/Sounds" "$dir/Sounds"
name=$(basename "$program" .exe)

(cd "$dir" && exec "$run" "./$name.exe" --quiet) &
pid=$!

window=""
for _ in $(seq 240); do
  window=$(xdotool search --name '^Corvella$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its window opened"
  sleep 0.5
done
[ -n "$window" ] || fail "no window titled Corvella"
for _ in $(seq 60); do
  xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable" && break
  sleep 0.5
done
sleep 2

info=$(xwininfo -id "$window")
width=$(awk '/^  Width:/ {print $2}' <<<"$info")
height=$(awk '/^  Height:/ {print $2}' <<<"$info")
echo "window $window: $width x $height"
[ "$width" = 728 ] && [ "$height" = 728 ] || fail "the window is $width x $height, not 728 x 728"

# xwininfo says "Window shape extents: WxH+X+Y" for a shaped window.
extents=$(xwininfo -shape -id "$window" | sed -n 's/.*Window shape extents: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')
echo "window shape extents: ${extents:-none}"
read -r shape_width shape_height <<<"${extents:-0 0}"
[ "$shape_width" -gt 0 ] && [ $((shape_width * shape_height)) -lt $((728 * 728)) ] ||
  fail "the window is not cut to the device's outline"

# Xvfb runs no window manager: the window is given the keyboard focus
# directly, and keys go through the XTEST extension, as a keyboard's would.
press() {
  xdotool windowfocus "$window" 2>/dev/null
  xdotool key --clearmodifiers "$1"
}

# A key sent while the window is still being shown can reach no window: the
# first F12 is sent again until the window has taken one.
for _ in $(seq 4); do
  press F12
  for _ in $(seq 10); do
    ls "$dir"/Screenshots/*.png >/dev/null 2>&1 && break 2
    sleep 0.5
  done
done
shots=$(ls "$dir"/Screenshots/*.png 2>/dev/null | wc -l)
[ "$shots" -ge 1 ] || fail "F12 wrote no screenshot"
echo "F12 wrote $(ls "$dir"/Screenshots)"

# F10 would open the menu loop of a window that lets it through; the next
# key would then be lost to it.
press F10
sleep 1
press F12
for _ in $(seq 40); do
  [ "$(ls "$dir"/Screenshots/*.png 2>/dev/null | wc -l)" -gt "$shots" ] && break
  sleep 0.5
done
[ "$(ls "$dir"/Screenshots/*.png | wc -l)" -gt "$shots" ] || fail "after F10 the program took no key"

press Escape
for _ in $(seq 60); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "Esc did not end the program"
wait "$pid"
code=$?
[ "$code" = 0 ] || fail "exit code $code after Esc"
echo "window smoke run passed"
