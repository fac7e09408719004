#!/usr/bin/env bash
# sdk_test.sh ZIP WORK_DIR
#
# A game outside the tree, built against the SDK of the Windows zip alone
# with MinGW-w64, twice (with find_package and with pkg-config on the command
# line), and each program run headless under Wine: it must be a windowed
# program and count its frames on its standard output.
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
echo "a game outside the tree builds against the Windows SDK and runs under Wine"
