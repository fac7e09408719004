#!/usr/bin/env bash
# Start-up of a game run headless to the end of its first frame (exec,
# set-up, AppInit, one frame, teardown), paired in every round with its
# anchors run right after it:
#   first:  the game's first start: no order of its pictures kept from an
#           earlier start, so it decodes every picture on its own thread
#           (and keeps the order for the next start);
#   game:   the next start, which decodes the pictures of the kept order
#           ahead on a second thread (every start after the first);
#   decode: bench/plain_decode over the game's Assets folder, every .png and
#           .jpg read and decoded one after another with plain libpng and
#           libjpeg-turbo (exec included);
#   empty:  bench/empty_program, a main that returns, linked with the same
#           shared libraries as the game.
# Prints, for wall time and for CPU time (user + system), the medians of
# each and the per-round ratios game / decode and game / (empty + decode),
# and the same for the first start, with their 10th and 90th percentiles.
# The games keep their order in a data folder of the script's own
# (XDG_DATA_HOME), emptied before every first start.
#   bench/startup.sh <program> [rounds]
# The anchors are taken from BENCH_DIR (default: the build's bench folder,
# three levels above the program's folder).
set -euo pipefail
program=$(realpath "$1")
rounds=${2:-30}
bench=${BENCH_DIR:-$(dirname "$program")/../../../bench}
assets=$(dirname "$program")/Assets
out=$(mktemp)
data=$(mktemp -d)
trap 'rm -rf "$out" "$out".t "$data"' EXIT
export XDG_DATA_HOME=$data

# Runs a command, printing "wall cpu" in milliseconds: the wall clock
# around it, and its own user and system time from the shell's `times`
# (a fresh subshell, so the children's line holds this command alone).
measure() {
  (
    start=$EPOCHREALTIME
    "$@" >/dev/null
    end=$EPOCHREALTIME
    times >"$out".t
    echo "$start $end $(tail -n 1 "$out".t)"
  ) | awk '
    function seconds(t,   m) { m = index(t, "m"); return substr(t, 1, m - 1) * 60 + substr(t, m + 1, length(t) - m - 1) }
    { printf "%.3f %.3f\n", ($2 - $1) * 1000, (seconds($3) + seconds($4)) * 1000 }'
}

for _ in $(seq "$rounds"); do
  rm -rf "${data:?}"/corvella
  first=$(measure "$program" --headless --frames 1 --quiet)
  game=$(measure "$program" --headless --frames 1 --quiet)
  decode=$(measure "$bench/plain_decode" "$assets")
  empty=$(measure "$bench/empty_program")
  echo "$game $decode $empty $first" >>"$out"
done

awk -v name="$(basename "$program")" '
  function sortcol(a, n,   i, j, t) {
    for (i = 2; i <= n; ++i) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
  }
  function stats(label, a, n, unit,   m) {
    sortcol(a, n)
    printf "  %-26s median %8.3f%s  p10 %8.3f  p90 %8.3f\n", label, a[int((n + 1) / 2)], unit, a[int(n / 10) + 1], a[n - int(n / 10)]
  }
  { n = NR; gw[n] = $1; gc[n] = $2; dw[n] = $3; dc[n] = $4; ew[n] = $5; ec[n] = $6; fw[n] = $7; fc[n] = $8
    rw[n] = $1 / $3; rc[n] = $2 / $4; sw[n] = $1 / ($5 + $3); sc[n] = $2 / ($6 + $4)
    frw[n] = $7 / $3; frc[n] = $8 / $4; fsw[n] = $7 / ($5 + $3); fsc[n] = $8 / ($6 + $4) }
  END {
    printf "%s, exec to first frame, %d rounds (ms; ratios paired per round)\n", name, n
    print " wall:"
    stats("game", gw, n, " ms"); stats("game, first start", fw, n, " ms")
    stats("plain decode", dw, n, " ms"); stats("empty program", ew, n, " ms")
    stats("game / decode", rw, n, "x"); stats("game / (empty + decode)", sw, n, "x")
    stats("first / decode", frw, n, "x"); stats("first / (empty + decode)", fsw, n, "x")
    print " cpu (user + system):"
    stats("game", gc, n, " ms"); stats("game, first start", fc, n, " ms")
    stats("plain decode", dc, n, " ms"); stats("empty program", ec, n, " ms")
    stats("game / decode", rc, n, "x"); stats("game / (empty + decode)", sc, n, "x")
    stats("first / decode", frc, n, "x"); stats("first / (empty + decode)", fsc, n, "x")
  }' "$out"
