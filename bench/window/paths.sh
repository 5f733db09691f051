#!/usr/bin/env bash
# Runs window paths of bench_window_path (see WindowPath.cpp) on mixed Chinese/ASCII texts made
# with bench/common.sh's fixed seed, several times each, and prints the benchmark's own lines:
# the time to set the text, to run and show the result, and the longest stall of the window.
#
# Usage: bench/window/paths.sh BUILD_DIR [PATH ...]
#   BUILD_DIR  a build configured with -DXF_BUILD_BENCH=ON (bench_window_path is built in it)
#   PATH       hex base64 ascii escape unescape wap fullwidth areacode md5 hexlive recipe (default: all)
# Environment: SIZES (default "1 20 100", megabytes), RUNS (default 3 runs of each path and size).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:?usage: $0 BUILD_DIR [PATH ...]}"
shift
paths=("$@")
((${#paths[@]})) || paths=(hex base64 ascii escape unescape wap fullwidth areacode md5 hexlive recipe)
sizes="${SIZES:-1 20 100}"
runs="${RUNS:-3}"

# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
cmake --build "$build" -j2 --target bench_window_path >/dev/null
program="$build/bench/bench_window_path"

work="$(mktemp -d "${TMPDIR:-/tmp}/xf-window-XXXXXX")"
trap 'rm -rf "$work"' EXIT

for size in $sizes; do
    file="$work/mixed-${size}M.txt"
    make_file $((size * 1024 * 1024)) "$file"
    for path in "${paths[@]}"; do
        for ((i = 0; i < runs; i++)); do
            printf '%sM ' "$size"
            "$program" "$path" "$file" 2>/dev/null
        done
    done
done
