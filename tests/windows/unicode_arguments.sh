#!/usr/bin/env bash
# unicode_arguments.sh PROGRAM.exe WORK_DIR
#
# Names on the command line reach the runtime whole, as on Linux, whatever
# the system's ANSI code page: a log, a script and screenshots named in
# Latin letters with umlauts and in Japanese, and a program whose own name
# has them (the usage line shows it).
set -euo pipefail
program=$(realpath "$1") work=$2
run="$CORVELLA_SOURCE/scripts/wine-run"
fail() { echo "FAILED: $*"; exit 1; }
# Wine hands Unix arguments to the program as the locale's text.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
name="Spiele Übung 日本"
cp "$program" "$work/$name.exe"
ln -s "$(dirname "$program")/Assets" "$work/Assets"
cd "$work"

printf '2 shot Grüße.png\n' >"Übung.txt"
code=0
"$run" "./$name.exe" --headless --frames 5 --log "Ärger.txt" --script "Übung.txt" --screenshot "日本.png" \
  >out.txt 2>err.txt || code=$?
[ $code = 0 ] || fail "the run ended with exit code $code: $(cat err.txt)"
[ -f "Ärger.txt" ] || fail "the log Ärger.txt was not made (the folder holds: $(ls))"
for file in "Grüße.png" "日本.png"; do
  [ -s "$file" ] || fail "$file was not written (the folder holds: $(ls))"
done
head -c 8 "日本.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a" || fail "日本.png is not a PNG"

# A mistake on the command line shows the usage with the program's own name.
code=0
"$run" "./$name.exe" --no-such-option >out.txt 2>err.txt || code=$?
[ $code = 2 ] || fail "an unknown option ended with exit code $code"
grep -qF "usage: $name.exe [options]" err.txt || fail "the usage line does not name the program: $(head -n 2 err.txt)"
echo "names with umlauts and Japanese letters reach the program whole"
