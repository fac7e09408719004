#!/usr/bin/env bash
# Start-up time of a program run headless to the end of its first frame
# (exec, set-up, AppInit, one frame, teardown), as the median and spread of
# many runs, against the time of decoding the program's own pictures.
#   bench/startup.sh <program> [runs]
set -euo pipefail
program=$1
runs=${2:-30}
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$program" --headless --frames 1 --quiet
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" '
  { t[NR] = $1 }
  END { printf "start-up to first frame: median %.1f ms, p10 %.1f ms, p90 %.1f ms (%d runs)\n",
        t[int(n / 2) + 1] / 1000, t[int(n / 10) + 1] / 1000, t[int(n * 9 / 10)] / 1000, n }'
