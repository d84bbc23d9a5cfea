#!/usr/bin/env bash
# The side-by-side benchmark: zendrik-cli and the usual Linux duplicate finders on the same
# corpora, warm cache, one table of median wall time, peak memory and our ratio to each.
#   bench/run.sh [CORPUS...]      corpora a b c d (default: all); BENCH_DIR holds them
#   BENCH_RUNS=N                  timed runs per command (default 5; corpus d: 1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" hyperfine fdupes jdupes rdfind rmlint time
"$root/scripts/build.sh" >/dev/null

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

printf '%-7s %-8s %10s %10s %12s %12s\n' corpus tool median_s peak_MiB time_ratio mem_ratio
for c in "${corpora[@]}"; do
  dir="$bench/corpus-$c"
  if [ ! -f "$dir.done" ]; then
    rm -rf "$dir"
    "$root/build/bin/zendrik-corpus" "$c" "$dir"
    touch "$dir.done"
  fi
  runs=${BENCH_RUNS:-5}
  [ "$c" != d ] || runs=1
  cmds=()
  for t in "${order[@]}"; do cmds+=("$(printf "${tools[$t]}" "$dir") >/dev/null"); done
  hyperfine --style none --warmup 1 --runs "$runs" --export-csv "$out/$c.csv" "${cmds[@]}" >/dev/null
  declare -A median=() peak=()
  i=0
  for t in "${order[@]}"; do
    i=$((i + 1))
    median[$t]=$(awk -F, -v row=$((i + 1)) 'NR == row { print $4 }' "$out/$c.csv")
    # shellcheck disable=SC2046 # the command line is split into its words on purpose
    /usr/bin/time -f '%M' -o "$out/peak" $(printf "${tools[$t]}" "$dir") >/dev/null 2>&1
    peak[$t]=$(tail -1 "$out/peak")
  done
  for t in "${order[@]}"; do
    awk -v c="$c" -v t="$t" -v m="${median[$t]}" -v p="${peak[$t]}" -v zm="${median[zendrik]}" -v zp="${peak[zendrik]}" \
      'BEGIN { printf "%-7s %-8s %10.3f %10.1f %12.2f %12.2f\n", c, t, m, p / 1024, zm / m, zp / p }'
  done
  # Our groups against jdupes' (empty files included there too, as we group them).
  "$cli" "$dir" | normalise >"$out/$c.zendrik.groups"
  jdupes -r -z "$dir" | normalise >"$out/$c.jdupes.groups"
  if cmp -s "$out/$c.zendrik.groups" "$out/$c.jdupes.groups"; then
    echo "$c: groups equal to jdupes' ($(wc -l <"$out/$c.zendrik.groups") groups)"
  else
    echo "$c: groups DIFFER from jdupes' (see $out/$c.*.groups)"
  fi
done
