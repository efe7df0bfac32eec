#!/usr/bin/env bash
# Pairs the level benchmark of an earlier build with this one's: runs them alternately and prints both
# means and p99s (min / median / max over the runs) and the ratio of the median means; with
# --callgrind, also both instruction counts for one level, a figure the machine's load does not move.
#   bench/paired-level.sh BASE_BENCH [NEW_BENCH] [--runs N] [--callgrind]
set -euo pipefail
base=${1:?usage: paired-level.sh BASE_BENCH [NEW_BENCH] [--runs N] [--callgrind]}
shift
new=$(dirname "$0")/../build/bin/bench-game-level
[[ $# -gt 0 && $1 != --* ]] && { new=$1; shift; }
runs=7 callgrind=0
while [[ $# -gt 0 ]]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --callgrind) callgrind=1; shift ;;
    *) echo "paired-level.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
stats() { sort -g | awk '{v[NR]=$1} END {printf "%.2f / %.2f / %.2f", v[1], v[int((NR+1)/2)], v[NR]}'; }
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
: > /tmp/paired-base.$$; : > /tmp/paired-new.$$
for ((i = 0; i < runs; i++)); do
  "$base" --quiet >> /tmp/paired-base.$$
  "$new" --quiet >> /tmp/paired-new.$$
done
for side in base new; do
  f=/tmp/paired-$side.$$
  echo "$side: mean us $(field mean_us < $f | stats), p99 us $(field p99_us < $f | stats), max us $(field max_us < $f | stats), frames $(field frames < $f | sort -u | tr '\n' ' ')"
done
mb=$(field mean_us < /tmp/paired-base.$$ | median); mn=$(field mean_us < /tmp/paired-new.$$ | median)
pn=$(field p99_us < /tmp/paired-new.$$ | median)
awk -v b="$mb" -v n="$mn" -v p="$pn" 'BEGIN {
  r = n / b
  printf "mean per frame: %.2f x the earlier build (target <= 0.55): %s\n", r, r <= 0.55 ? "met" : "MISSED"
  printf "p99 per frame: %.1f us (target <= 50): %s\n", p, p <= 50 ? "met" : "MISSED" }'
rm -f /tmp/paired-base.$$ /tmp/paired-new.$$
if [[ $callgrind -eq 1 ]]; then
  count() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" --levels 1 --quiet 2>&1 | sed -n 's/.*refs: *\([0-9,]*\).*/\1/p' | tr -d ,; }
  cb=$(count "$base"); cn=$(count "$new")
  awk -v b="$cb" -v n="$cn" 'BEGIN { printf "instructions for one level: earlier %d, now %d, ratio %.2f\n", b, n, n / b }'
fi
