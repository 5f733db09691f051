#!/usr/bin/env bash
# Chains of commands (xingfan-cli pipe / run) at scale:
#  1. a chain of three streaming commands on a 64 MB text, against each of its steps run alone;
#  2. the chain's peak memory on a 100 MB text with no line break (nothing to cut at);
#  3. a folder of 5,000 small pages through a recipe: the time per file;
#  4. a line-safe chain split across processes by GNU parallel (--pipepart, order kept): the output
#     must equal one process's, byte for byte.
# Times are medians of RUNS runs (GNU time's elapsed seconds); memory is GNU time's peak resident set.
#
# Usage: bench/recipes.sh [BUILD_DIR]   (default: build-bench beside this folder)
# Environment: RUNS (default 3), WORK (default a new temporary folder).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-bench}"
runs="${RUNS:-3}"
work="${WORK:-$(mktemp -d)}"
source "$root/bench/common.sh"

# --- Tools (for the benchmark only, never for the program) --------------------------------------
missing=()
[[ -x /usr/bin/time ]] || missing+=(time)
command -v parallel >/dev/null || missing+=(parallel)
install_missing_packages "${missing[@]}"

build_release_cli
echo "xingfan-cli: $cli"
echo "work folder: $work"

# The median elapsed seconds of RUNS runs of a shell command line.
median_seconds() {
    local times=()
    for ((i = 0; i < runs; i++)); do
        times+=("$( { /usr/bin/time -f '%e' sh -c "$1" >/dev/null; } 2>&1 | tail -n 1)")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

peak_mb() {
    { /usr/bin/time -f '%M' sh -c "$1" >/dev/null; } 2>&1 | tail -n 1 | awk '{ printf "%.1f", $1 / 1024 }'
}

chain="traditional --variant tw | wap-encode | html-decode"
IFS='|' read -r -a steps <<<"$chain"

# --- 1. Three streaming steps against each step alone ------------------------------------------
make_file $((64 * 1024 * 1024)) "$work/64mb.txt"
echo
echo "== 1. chain of three streaming commands, 64 MB =="
slowest=0
previous="$work/64mb.txt"
for i in "${!steps[@]}"; do
    step="$(echo "${steps[$i]}" | xargs)"
    # Each step alone on the input it has in the chain.
    "$cli" $step <"$previous" >"$work/step$i.txt"
    seconds="$(median_seconds "'$cli' $step <'$previous'")"
    echo "step alone: $step  ${seconds} s"
    slowest="$(awk -v a="$slowest" -v b="$seconds" 'BEGIN { print (b > a ? b : a) }')"
    previous="$work/step$i.txt"
done
seconds="$(median_seconds "'$cli' pipe '$chain' <'$work/64mb.txt'")"
"$cli" pipe "$chain" <"$work/64mb.txt" | cmp - "$previous" && echo "chain output = steps piped one by one"
awk -v c="$seconds" -v s="$slowest" 'BEGIN { printf "chain: %s s = %.2fx the slowest step alone (target <= 1.3x)\n", c, c / s }'

# --- 2. Peak memory on one 100 MB line -----------------------------------------------------------
echo
echo "== 2. chain peak memory, one 100 MB line =="
make_file $((100 * 1024 * 1024)) "$work/100mb.txt"
tr -d '\r\n' <"$work/100mb.txt" >"$work/100mb-line.txt"
echo "peak: $(peak_mb "'$cli' pipe '$chain' <'$work/100mb-line.txt'") MB (target <= 64 MB)"

# --- 3. A folder of 5,000 small pages ------------------------------------------------------------
echo
echo "== 3. 5,000 small pages =="
rm -rf "$work/site" "$work/site-out"
mkdir -p "$work/site"
make_file 2000 "$work/page.txt"
for ((d = 0; d < 50; d++)); do
    mkdir -p "$work/site/d$d"
    for ((f = 0; f < 100; f++)); do
        { echo "<html><body><p>第 $d-$f 页</p>"; cat "$work/page.txt"; echo "</body></html>"; } >"$work/site/d$d/p$f.html"
    done
done
printf '%s\n' "$chain" | tr '|' '\n' >"$work/site.recipe"
cat "$work"/site/*/*.html >"$work/site-all.txt"
# Each timed run writes a new folder of results (removing the last one is not part of the run).
folder="$(median_seconds "out=\$(mktemp -d '$work/site-out.XXXXXX'); '$cli' run '$work/site.recipe' --in '$work/site' --out \"\$out\" --include '*.html'")"
rm -rf "$work"/site-out.*
whole="$(median_seconds "'$cli' run '$work/site.recipe' '$work/site-all.txt'")"
awk -v f="$folder" -v w="$whole" 'BEGIN {
    printf "folder run: %s s; the same bytes as one file: %s s; overhead per file: %.3f ms (target < 1 ms)\n",
        f, w, (f - w) * 1000 / 5000 }'
rm -rf "$work/site-out"
"$cli" run "$work/site.recipe" --in "$work/site" --out "$work/site-out" --include '*.html' | head -n 1
echo "again, nothing to change:"
"$cli" run "$work/site.recipe" --in "$work/site" --out "$work/site-out" --include '*.html' | head -n 1

# --- 4. Split across processes -----------------------------------------------------------------
echo
echo "== 4. GNU parallel --pipepart, order kept =="
"$cli" pipe "$chain" <"$work/100mb.txt" >"$work/one.txt"
seconds_one="$(median_seconds "'$cli' pipe '$chain' <'$work/100mb.txt'")"
seconds_par="$(median_seconds "parallel --pipepart -a '$work/100mb.txt' --block 16M -k '$cli' pipe \"'$chain'\"")"
parallel --pipepart -a "$work/100mb.txt" --block 16M -k "$cli" pipe "'$chain'" >"$work/parallel.txt"
cmp "$work/one.txt" "$work/parallel.txt" && echo "parallel output = one process output (100 MB)"
echo "one process: $seconds_one s; parallel on $(nproc) cores: $seconds_par s"
