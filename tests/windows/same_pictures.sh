#!/usr/bin/env bash
# same_pictures.sh LINUX_PROGRAM WINDOWS_PROGRAM SCRIPT OUT_DIR
#
# Plays one input script headless with the Linux and the Windows build of a
# program and requires every screenshot it takes to be the same file, byte
# for byte (both systems run the same decoders, rasteriser, font code and PNG
# writer), and the diagnostic lines of both runs to be the same. A picture
# the program could not load fails the test, as do two scenes that look alike. The calendar is frozen at the same second on both sides (games seed
# their patterns from it); the monotonic clock runs on, which Wine needs.
set -euo pipefail
linux=$(realpath "$1") windows=$(realpath "$2") script=$(realpath "$3") out=$4
run="$CORVELLA_SOURCE/scripts/wine-run"
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$faketime_lib" ] || { echo "libfaketime is missing (package libfaketime)"; exit 1; }
frozen=(env LD_PRELOAD="$faketime_lib" FAKETIME="2026-06-01 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1)

rm -rf "$out"
mkdir -p "$out/linux" "$out/windows"
frames=$(awk '!/^#/ && NF {last = $1} END {print last + 5}' "$script")
shots=$(awk '!/^#/ && $2 == "shot" {print $3}' "$script")

# Each side runs a copy of the program in its own folder, so the documents
# and screenshots of one never meet the other's.
for side in linux windows; do
  program=$([ $side = linux ] && echo "$linux" || echo "$windows")
  cp "$program" "$out/$side/"
  ln -s "$(dirname "$program")/Assets" "$out/$side/Assets"
  cp "$script" "$out/$side/scenes.txt"
done
(cd "$out/linux" && "${frozen[@]}" "./$(basename "$linux")" --headless --quiet --frames "$frames" \
  --script scenes.txt --log said.txt)
(cd "$out/windows" && "${frozen[@]}" "$run" "./$(basename "$windows")" --headless --quiet --frames "$frames" \
  --script scenes.txt --log said.txt)

different=0
if grep -i "not found" "$out/linux/said.txt"; then
  echo "DIFFERENT: the program could not load what it asked for"
  different=1
fi
if ! cmp -s "$out/linux/said.txt" "$out/windows/said.txt"; then
  echo "DIFFERENT: the diagnostic lines"
  diff "$out/linux/said.txt" "$out/windows/said.txt" || true
  different=1
fi
if [ "$(cd "$out/linux" && md5sum $shots | awk '{print $1}' | sort | uniq -d)" ]; then
  echo "DIFFERENT: two scenes of the script look alike"
  different=1
fi
for shot in $shots; do
  if cmp -s "$out/linux/$shot" "$out/windows/$shot"; then
    echo "same: $shot ($(stat -c %s "$out/linux/$shot") bytes)"
  else
    echo "DIFFERENT: $shot (pictures in $out/linux and $out/windows)"
    different=1
  fi
done
exit $different
