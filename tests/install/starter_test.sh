#!/usr/bin/env bash
# corvella-new, as a newcomer uses it: install the kit into a temporary
# prefix, start a game with corvella-new, build it against the installed
# package with no edit, and run its own headless check, which taps the
# picture and compares the screen with the golden pictures it came with.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" --component sdk >/dev/null
cd "$work"
"$work/prefix/bin/corvella-new" starfield >/dev/null
test "$(wc -l <starfield/README.md)" -eq 6
cmake -S starfield -B starfield/build -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build starfield/build >/dev/null
ctest --test-dir starfield/build --output-on-failure

# The check fails when the game draws something else: a picture that is not
# the starter's makes the run end with exit code 4.
cp starfield/Assets/Backdrop.png starfield/build/starfield.app/Assets/Picture.png
status=0
(cd starfield && build/starfield.app/starfield --headless --frames 20 --quiet --script tests/play.txt) || status=$?
test "$status" -eq 4
test -s starfield/tests/start.actual.png
test -s starfield/tests/start.diff.png

# A second game of the same name is refused; nothing is overwritten.
if "$work/prefix/bin/corvella-new" starfield 2>/dev/null; then exit 1; fi
if "$work/prefix/bin/corvella-new" "../up" 2>/dev/null; then exit 1; fi
echo "corvella-new makes a game that builds and passes its own check"
