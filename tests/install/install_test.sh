#!/usr/bin/env bash
# Installs Corvella into a temporary prefix and builds a game outside the
# tree twice: with pkg-config on the command line and with find_package.
# Both programs must run headless for 30 frames.
set -euo pipefail
build=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"

mkdir -p "$work/pc"
c++ "$src/examples/hello/hello.cpp" -o "$work/pc/mygame" $(pkg-config --cflags --libs --static corvella)
"$work/pc/mygame" --headless --frames 30 --quiet

mkdir -p "$work/cm"
cat > "$work/cm/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(MyGame CXX)
find_package(Corvella REQUIRED)
corvella_add_game(mygame SOURCES $src/examples/hello/hello.cpp)
CMAKE
cmake -S "$work/cm" -B "$work/cm/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cm/build" >/dev/null
"$work/cm/build/mygame.app/mygame" --headless --frames 30 --quiet
echo "installed package builds and runs a game"
