#!/usr/bin/env bash
# The side-by-side benchmark: zendrik-cli and the usual Linux duplicate finders on the same
# corpora, one table of median wall time, median peak memory and our ratio to each.
#   bench/run.sh [--cold] [CORPUS...]   corpora a b c d (default: all); BENCH_DIR holds them
#   --cold                              also time every command with the page cache dropped
#                                       before each run, as a user's first search of a disk meets it
#   BENCH_RUNS=N                        timed runs per command (default: a 5, b 30, c 10, d 1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" hyperfine fdupes jdupes rdfind rmlint time
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target zendrik-cli zendrik-corpus >/dev/null

cold=0
if [ "${1:-}" = --cold ]; then
  cold=1
  shift
fi
drop='sync; echo 3 > /proc/sys/vm/drop_caches'
if [ "$cold" = 1 ] && ! sh -c "$drop" 2>/dev/null; then
  echo "cold columns left out: dropping the page cache needs root and a writable /proc/sys/vm/drop_caches"
  cold=0
fi

bench=${BENCH_DIR:-/var/tmp/zendrik-bench}
out="$bench/out"
mkdir -p "$bench" "$out"
cli="$root/build/bin/zendrik-cli"
corpora=("$@")
[ ${#corpora[@]} -gt 0 ] || corpora=(a b c d)

# The same work for every tool: recursive, every duplicate listed, nothing deleted.
declare -A tools=(
  [zendrik]="$cli %s"
  [fdupes]="fdupes -r %s"
  [jdupes]="jdupes -r %s"
  [rdfind]="rdfind -dryrun true -outputname $out/rdfind.txt %s"
  [rmlint]="rmlint -T df -o fdupes:$out/rmlint.txt %s"
)
order=(zendrik fdupes jdupes rdfind rmlint)

# Groups as sorted lines of sorted paths, for comparing two tools' answers as sets.
normalise() {
  awk '/^$/ { g++; next } { print g "\t" $0 }' | LC_ALL=C sort -t "$(printf '\t')" -k1,1n -k2 |
    awk -F '\t' '$1 != g { if (NR > 1) print line; g = $1; line = "" } { line = line $2 "\t" } END { if (NR) print line }' |
    LC_ALL=C sort
}

# time_all CSV MEDIANS HYPERFINE_OPTION...: every tool's median wall time into the array MEDIANS.
time_all() {
  local csv=$1
  local -n medians=$2
  shift 2
  hyperfine --style none --runs "$runs" --export-csv "$csv" "$@" "${cmds[@]}" >/dev/null
  local i=1
  for t in "${order[@]}"; do
    i=$((i + 1))
    # shellcheck disable=SC2034 # a name for the caller's array
    medians[$t]=$(awk -F, -v row=$i 'NR == row { print $4 }' "$csv")
  done
}

printf '%-7s %-8s %9s %9s %9s %11s %11s %10s\n' corpus tool warm_s cold_s peak_MiB warm_ratio cold_ratio mem_ratio
for c in "${corpora[@]}"; do
  dir="$bench/corpus-$c"
  if [ ! -f "$dir.done" ]; then
    rm -rf "$dir"
    "$root/build/bin/zendrik-corpus" "$c" "$dir"
    touch "$dir.done"
  fi
  # A corpus searched in milliseconds is timed more often: the median of a few runs that short
  # is at the mercy of one busy moment of the machine.
  declare -A default_runs=([a]=5 [b]=30 [c]=10 [d]=1)
  runs=${BENCH_RUNS:-${default_runs[$c]}}
  cmds=()
  for t in "${order[@]}"; do cmds+=("$(printf "${tools[$t]}" "$dir") >/dev/null"); done
  declare -A warm=() cold_median=() peak=()
  time_all "$out/$c.csv" warm --warmup 1
  [ "$cold" = 0 ] || time_all "$out/$c.cold.csv" cold_median --prepare "$drop"
  for t in "${order[@]}"; do
    # The median peak of as many runs as are timed: one run's peak moves by a tenth.
    for _ in $(seq "$runs"); do
      # shellcheck disable=SC2046 # the command line is split into its words on purpose
      /usr/bin/time -f '%M' -o "$out/peak" $(printf "${tools[$t]}" "$dir") >/dev/null 2>&1
      tail -1 "$out/peak"
    done >"$out/peaks"
    peak[$t]=$(sort -n "$out/peaks" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  done
  fastest_warm=fdupes fastest_cold=fdupes
  for t in "${order[@]}"; do
    awk -v c="$c" -v t="$t" -v m="${warm[$t]}" -v k="${cold_median[$t]:-}" -v p="${peak[$t]}" \
      -v zm="${warm[zendrik]}" -v zk="${cold_median[zendrik]:-}" -v zp="${peak[zendrik]}" 'BEGIN {
        printf "%-7s %-8s %9.3f ", c, t, m
        printf (k == "" ? "%9s " : "%9.3f "), (k == "" ? "-" : k)
        printf "%9.1f %11.2f ", p / 1024, zm / m
        printf (k == "" ? "%11s " : "%11.2f "), (k == "" ? "-" : zk / k)
        printf "%10.2f\n", zp / p }'
    [ "$t" != zendrik ] || continue
    awk -v a="${warm[$t]}" -v b="${warm[$fastest_warm]}" 'BEGIN { exit !(a < b) }' && fastest_warm=$t
    if [ "$cold" = 1 ] && awk -v a="${cold_median[$t]}" -v b="${cold_median[$fastest_cold]}" 'BEGIN { exit !(a < b) }'; then
      fastest_cold=$t
    fi
  done
  # The figure the speed goal is about: our time over the fastest other tool's.
  line=$(awk -v z="${warm[zendrik]}" -v f="${warm[$fastest_warm]}" 'BEGIN { printf "%.2f", z / f }')
  line="$c: to the fastest peer: warm $line ($fastest_warm)"
  if [ "$cold" = 1 ]; then
    line+=$(awk -v z="${cold_median[zendrik]}" -v f="${cold_median[$fastest_cold]}" 'BEGIN { printf ", cold %.2f", z / f }')
    line+=" ($fastest_cold)"
  fi
  echo "$line"
  # Our groups against jdupes' (empty files included there too, as we group them).
  "$cli" "$dir" | normalise >"$out/$c.zendrik.groups"
  jdupes -r -z "$dir" | normalise >"$out/$c.jdupes.groups"
  if cmp -s "$out/$c.zendrik.groups" "$out/$c.jdupes.groups"; then
    echo "$c: groups equal to jdupes' ($(wc -l <"$out/$c.zendrik.groups") groups)"
  else
    echo "$c: groups DIFFER from jdupes' (see $out/$c.*.groups)"
  fi
done
