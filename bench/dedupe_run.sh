#!/usr/bin/env bash
# Freeing the space of copies with every path kept, side by side: zendrik-cli --dedupe reflink
# against jdupes -r -B and duperemove -dr on the same tree (corpus e: 2,000 groups of 4 files of
# 64 KiB to 64 MiB, about 4 GB) on an XFS image. Every run starts from the same unshared image;
# the whole run (search and sharing) is timed, with the files in the page cache (warm) and with
# the cache dropped (cold). Before the timing, one run of each tool checks what it freed.
# Two yardsticks run beside them, the least any exact tool must spend: reading every file once
# (read-once, cat on one process per processor), and the kernel's sharing of the known groups
# alone, without a search (share-only, warm only: cold, the kernel reads a page at a time).
#   bench/dedupe_run.sh        BENCH_DIR holds the images (default /var/tmp/zendrik-dedupe-bench)
#   BENCH_RUNS=N               timed runs per tool and cache state (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" hyperfine jdupes duperemove xfsprogs
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target zendrik-cli zendrik-corpus zendrik-share-yardstick >/dev/null

bench=${BENCH_DIR:-/var/tmp/zendrik-dedupe-bench}
runs=${BENCH_RUNS:-3}
mnt="$bench/mnt"
pristine="$bench/pristine.img"
work="$bench/work.img"
cli="$root/build/bin/zendrik-cli"
mkdir -p "$bench" "$mnt"

unmount() { mountpoint -q "$mnt" && umount "$mnt" || true; }
trap unmount EXIT

if [ ! -f "$pristine.done" ]; then
  rm -f "$pristine"
  truncate -s 6G "$pristine"
  mkfs.xfs -q -f "$pristine"
  mount -o loop "$pristine" "$mnt"
  "$root/build/bin/zendrik-corpus" e "$mnt/tree"
  unmount
  touch "$pristine.done"
fi

# The unshared tree again, mounted; with "warm" every file read once so that it is cached.
restore() {
  unmount
  cp --sparse=always "$pristine" "$work"
  mount -o loop "$work" "$mnt"
  if [ "$1" = warm ]; then
    find "$mnt/tree" -type f -exec cat {} + >/dev/null
  else
    sync
    echo 3 >/proc/sys/vm/drop_caches
  fi
}
export -f restore unmount
export mnt pristine work

groups="$bench/groups.txt"
[ -s "$groups" ] || { restore warm; "$cli" "$mnt/tree" >"$groups"; }

declare -A tools=(
  [zendrik]="$cli --dedupe reflink $mnt/tree"
  [jdupes]="jdupes -r -B $mnt/tree"
  [duperemove]="duperemove -dr $mnt/tree"
  [read-once]="find $mnt/tree -type f -print0 | xargs -0 -P $(nproc) -n 50 cat"
  [share-only]="$root/build/bin/zendrik-share-yardstick $groups"
)
order=(zendrik jdupes duperemove share-only)
declare -A measured=([warm]="zendrik jdupes duperemove read-once share-only" [cold]="zendrik jdupes duperemove read-once")

# What each tool freed, from the file system's free blocks before and after.
declare -A freed
for t in "${order[@]}"; do
  restore warm
  before=$(df -B1 --output=avail "$mnt" | tail -1)
  ${tools[$t]} >/dev/null 2>&1 || true
  sync
  after=$(df -B1 --output=avail "$mnt" | tail -1)
  freed[$t]=$(( (after - before) / 1048576 ))
done

declare -A warm cold
for state in warm cold; do
  cmds=()
  for t in ${measured[$state]}; do cmds+=("${tools[$t]} >/dev/null 2>&1"); done
  csv="$bench/$state.csv"
  hyperfine --style none --shell bash --runs "$runs" --prepare "restore $state" --export-csv "$csv" "${cmds[@]}" >/dev/null
  i=1
  for t in ${measured[$state]}; do
    i=$((i + 1))
    value=$(awk -F, -v row=$i 'NR == row { print $4 }' "$csv")  # the median
    if [ "$state" = warm ]; then warm[$t]=$value; else cold[$t]=$value; fi
  done
done
unmount
rm -f "$work"

faster() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b ? a : b) }'; }
best_warm=$(faster "${warm[jdupes]}" "${warm[duperemove]}")
best_cold=$(faster "${cold[jdupes]}" "${cold[duperemove]}")
cell() { [ -n "$1" ] && awk -v a="$1" -v b="$2" "BEGIN { printf \"$3\", (b ? a / b : a) }" || printf '%s' -; }
printf '%-11s %9s %9s %10s %11s %11s\n' tool warm_s cold_s freed_MiB warm_ratio cold_ratio
for t in "${order[@]}" read-once; do
  printf '%-11s %9s %9s %10s %11s %11s\n' "$t" "$(cell "${warm[$t]:-}" 0 %.2f)" "$(cell "${cold[$t]:-}" 0 %.2f)" \
    "${freed[$t]:--}" "$(cell "${warm[$t]:-}" "$best_warm" %.2f)" "$(cell "${cold[$t]:-}" "$best_cold" %.2f)"
done
echo "ratios: each median against the faster of jdupes and duperemove"
