#!/usr/bin/env bash
# The window's search (start command to filled result tree, offscreen) against zendrik-cli
# on the same corpus, timed by hyperfine; the ratio of the medians, window/cli, is the figure.
#   bench/window_vs_cli.sh [CORPUS]   corpus a (default) .. d; BENCH_DIR holds them
#   BENCH_RUNS=N                      timed runs per command (default 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" hyperfine
bench=${BENCH_DIR:-/var/tmp/zendrik-bench}
corpus=${1:-a}
dir="$bench/corpus-$corpus"
mkdir -p "$bench"
if [ ! -f "$dir.done" ]; then
  rm -rf "$dir"
  "$root/build/bin/zendrik-corpus" "$corpus" "$dir"
  touch "$dir.done"
fi
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
QT_QPA_PLATFORM=offscreen hyperfine --style basic --warmup 1 --runs "${BENCH_RUNS:-5}" --export-csv "$csv" \
  -n window "$root/build/bin/window_search $dir" -n cli "$root/build/bin/zendrik-cli $dir"
awk -F, 'NR == 2 { w = $4 } NR == 3 { c = $4 } END { printf "window / cli (medians): %.3f s / %.3f s = %.2f\n", w, c, w / c }' "$csv"
