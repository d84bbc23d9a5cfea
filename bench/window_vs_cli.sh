#!/usr/bin/env bash
# The window's search (start command to filled result tree, offscreen) against zendrik-cli
# on the same corpus, run in turn by farm-bench; the ratio window/cli is the figure.
#   bench/window_vs_cli.sh [CORPUS]   corpus a (default) .. d; BENCH_DIR holds them
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${BENCH_DIR:-/var/tmp/zendrik-bench}
corpus=${1:-a}
dir="$bench/corpus-$corpus"
mkdir -p "$bench"
if [ ! -f "$dir.done" ]; then
  rm -rf "$dir"
  "$root/build/bin/zendrik-corpus" "$corpus" "$dir"
  touch "$dir.done"
fi
QT_QPA_PLATFORM=offscreen farm-bench -n "${BENCH_RUNS:-5}" --timeout 600 \
  --vs "$root/build/bin/zendrik-cli $dir" -- "$root/build/bin/window_search" "$dir"
