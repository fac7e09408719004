#!/usr/bin/env bash
# sdk_test.sh ZIP WORK_DIR
#
# A game outside the tree, built against the SDK of the Windows zip alone
# with MinGW-w64, twice (with find_package and with pkg-config on the command
# line), and each program run headless under Wine: it must be a windowed
# program and count its frames on its standard output. Then the SDK is what
# the Linux kit is: the zip holds the licences, the SDK the guide, the
# sample assets (the guide's examples build against them) and corvella-new,
# whose new game builds and passes its own check; and no file of the SDK
# names a folder of the machine that built it.
set -euo pipefail
zip=$(realpath "$1")
work=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
(cd "$work" && unzip -q "$zip")
sdk=$work/corvella-windows-x64/sdk

mkdir -p "$work/game"
cp "$source_dir/examples/hello/hello.cpp" "$work/game/"
cat >"$work/game/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(MyGame CXX)
find_package(Corvella REQUIRED)
corvella_add_game(mygame SOURCES hello.cpp)
CMAKE
cmake -S "$work/game" -B "$work/game/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$sdk/share/corvella/mingw-w64-x86_64.cmake" \
  -DCORVELLA_WINDOWS_DEPS="$sdk" -DCMAKE_PREFIX_PATH="$sdk" >/dev/null
cmake --build "$work/game/build" >/dev/null

mkdir -p "$work/pc"
PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" PKG_CONFIG_PATH="" \
  x86_64-w64-mingw32-g++-posix -std=c++20 "$work/game/hello.cpp" -o "$work/pc/mygame.exe" -static -mwindows \
  $(PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig" PKG_CONFIG_PATH="" pkg-config --cflags --libs --static corvella)

for program in "$work/game/build/mygame.app/mygame.exe" "$work/pc/mygame.exe"; do
  subsystem=$(x86_64-w64-mingw32-objdump -p "$program" | awk '$1 == "Subsystem" {print $3, $4}')
  [ "$subsystem" = "(Windows GUI)" ] || { echo "FAILED: $program is not a windowed program: $subsystem"; exit 1; }
  said=$("$source_dir/scripts/wine-run" "$program" --headless --frames 30 2>&1)
  grep -q "hello: 30 frames" <<<"$said" || { echo "FAILED: $program said: $said"; exit 1; }
done

top=$work/corvella-windows-x64
for file in "$top/LICENSE" "$top/THIRD_PARTY_NOTICES" "$sdk/README.txt" "$sdk/share/doc/corvella/html/index.html" \
  "$sdk/share/corvella/Assets/Picture.png" "$sdk/bin/corvella-new.cmd"; do
  [ -s "$file" ] || { echo "FAILED: the zip lacks ${file#$work/}"; exit 1; }
done
grep -q "mpg123" "$top/THIRD_PARTY_NOTICES" || { echo "FAILED: THIRD_PARTY_NOTICES does not name mpg123"; exit 1; }
grep -q "MSVC" "$sdk/README.txt" || { echo "FAILED: the SDK's README does not say which compilers can use it"; exit 1; }

# Relative folders only: the SDK is unpacked anywhere.
deps_dir=$(grep -h '^prefix=' "$sdk"/lib/pkgconfig/*.pc | grep -v 'pcfiledir' || true)
[ -z "$deps_dir" ] || { echo "FAILED: a pkg-config file names a fixed prefix: $deps_dir"; exit 1; }
if grep -rlE "/usr/x86_64-w64-mingw32|/\.cache/|$source_dir" "$sdk"/lib/pkgconfig "$sdk"/lib/cmake; then
  echo "FAILED: the files above name folders of the machine that built the SDK"
  exit 1
fi

# The guide's examples, against the SDK's sample assets; one of them runs.
cmake -S "$source_dir/docs/examples" -B "$work/examples" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$sdk/share/corvella/mingw-w64-x86_64.cmake" \
  -DCORVELLA_WINDOWS_DEPS="$sdk" -DCMAKE_PREFIX_PATH="$sdk" -DSHOTS="$work/shots" >/dev/null
cmake --build "$work/examples" >/dev/null
(cd "$work/examples/images.app" && "$source_dir/scripts/wine-run" ./images.exe --headless --frames 5 --quiet \
  --screenshot "$work/images.png")
[ -s "$work/images.png" ] || { echo "FAILED: the guide's images example wrote no picture"; exit 1; }

# corvella-new, as CMake runs it on any system, and the new game's check.
(cd "$work" && cmake -P "$sdk/share/corvella/corvella-new.cmake" newgame >/dev/null)
cmake -S "$work/newgame" -B "$work/newgame/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$sdk/share/corvella/mingw-w64-x86_64.cmake" \
  -DCORVELLA_WINDOWS_DEPS="$sdk" -DCMAKE_PREFIX_PATH="$sdk" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$source_dir/scripts/wine-run" >/dev/null
cmake --build "$work/newgame/build" >/dev/null
ctest --test-dir "$work/newgame/build" --output-on-failure >/dev/null ||
  { echo "FAILED: the game corvella-new made does not pass its own check"; exit 1; }
code=0
(cd "$work" && cmake -P "$sdk/share/corvella/corvella-new.cmake" test >/dev/null 2>&1) || code=$?
[ $code != 0 ] && [ ! -e "$work/test" ] || { echo "FAILED: corvella-new took the name \"test\""; exit 1; }
echo "a game outside the tree builds against the Windows SDK and runs under Wine; the SDK carries the kit"
