#!/usr/bin/env bash
# The peak memory of every byte command of xingfan-cli (each command with an --encoding option, as
# `xingfan-cli --help` and each command's own help list them) in every encoding it offers, on one
# line of mixed Chinese/ASCII text of SIZE_MB megabytes with no line break in it: the input a
# line-by-line reader cannot cut into pieces. The text is made of characters every encoding holds
# (common characters that GBK and Big5 both have, and ASCII), so no run is refused for a character
# its encoding lacks. Decoding commands read what their encoding command wrote from the same text
# in the same encoding (from-hex the output of hex, ...), so their input is valid.
#
# Printed per command and encoding: the peak resident set (by GNU time) in MB, the elapsed seconds
# and the exit status; a failed run also shows the first line of its message.
#
# Usage: bench/peak-memory.sh [BUILD_DIR]   (default: build-peak-memory beside this folder)
# Environment: SIZE_MB (default 100) the length of the line; COMMANDS and ENCODINGS (space
# separated) to measure only those; TIME_LIMIT (default 600) seconds for one run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
build="${1:-$root/build-peak-memory}"
size_mb="${SIZE_MB:-100}"
time_limit="${TIME_LIMIT:-600}"

# --- Tools -------------------------------------------------------------------------------------
if [[ ! -x /usr/bin/time ]]; then
    install_missing_packages time
fi

# --- Release build -----------------------------------------------------------------------------
# Objects another build already compiled are reused when ccache is there.
if command -v ccache >/dev/null && [[ -z ${CMAKE_CXX_COMPILER_LAUNCHER:-} ]]; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
build_release_cli

work="$(mktemp -d "${TMPDIR:-/tmp}/xf-peak-memory-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# --- Commands and encodings --------------------------------------------------------------------
mapfile -t all_commands < <("$cli" --help | awk '/^命令 Commands:/ { on = 1; next }
    on && /^  [a-z]/ { print $1 } on && /^$/ { exit }')
((${#all_commands[@]})) || { echo "no commands in $cli --help" >&2; exit 1; }

commands=()
for name in "${all_commands[@]}"; do
    [[ -n ${COMMANDS:-} && " $COMMANDS " != *" $name "* ]] && continue
    "$cli" "$name" --help | grep -q -- '^  --encoding NAME' && commands+=("$name")
done
((${#commands[@]})) || { echo "no command has an --encoding option (COMMANDS=${COMMANDS:-})" >&2; exit 1; }

# The encodings the first command offers, as its help names them: "...：gbk、gb18030、...（默认".
mapfile -t all_encodings < <("$cli" "${commands[0]}" --help | grep -m 1 -- '^  --encoding NAME' |
    sed 's/.*：//; s/（.*//; s/、/\n/g')
encodings=()
for encoding in "${all_encodings[@]}"; do
    [[ -n ${ENCODINGS:-} && " $ENCODINGS " != *" $encoding "* ]] && continue
    encodings+=("$encoding")
done
((${#encodings[@]})) || { echo "no encoding to measure (ENCODINGS=${ENCODINGS:-})" >&2; exit 1; }

# The command whose output is the valid input of a decoding command.
declare -A source_of=([url-gb-decode]=url-gb [from-hex]=hex [base64-decode]=base64)

# --- The line ----------------------------------------------------------------------------------
# Words of characters in both GBK and Big5, and ASCII, picked from a fixed seed; no line break.
LC_ALL=C awk -v target=$((size_mb * 1024 * 1024)) 'BEGIN {
    srand(20261212);
    n = split("中文 字串 工具 大小 天地 人口 山水 日月 上下 年代 電子 網頁 " \
              "the quick brown fox 12345 hello world, URL=http://example/ a+b;c ", words, " ");
    size = 0;
    while (1) {
        word = words[int(rand() * n) + 1] (rand() < 0.5 ? " " : "");
        if (size + length(word) > target) break;
        printf "%s", word;
        size += length(word);
    }
}' >"$work/line.txt"

# --- Measuring ---------------------------------------------------------------------------------
# One run → "peak-MB seconds status" on standard output; the first line of its message in
# "$work/err".
measure() { # input command...
    local input=$1 status=0
    shift
    /usr/bin/time -f '%M %e' -o "$work/time" timeout "$time_limit" "$@" "$input" >/dev/null 2>"$work/err" ||
        status=$?
    awk -v status="$status" 'END { printf "%.1f %.2f %d\n", $1 / 1024, $2, status }' "$work/time"
}

printf 'One line of %d MB (%s bytes) of mixed Chinese/ASCII text\n\n' "$size_mb" "$(stat -c %s "$work/line.txt")"
printf '%-15s %-9s %9s %9s %6s  %s\n' command encoding "peak MB" seconds status message
for name in "${commands[@]}"; do
    for encoding in "${encodings[@]}"; do
        input="$work/line.txt"
        note=""
        if [[ -n ${source_of[$name]:-} ]]; then
            input="$work/encoded.txt"
            if ! "$cli" "${source_of[$name]}" --encoding "$encoding" "$work/line.txt" >"$input" 2>"$work/err"; then
                printf '%-15s %-9s %9s %9s %6s  %s\n' "$name" "$encoding" - - - \
                    "no input: ${source_of[$name]} failed: $(head -n 1 "$work/err")"
                continue
            fi
            note="(input $(($(stat -c %s "$input") / 1024 / 1024)) MB from ${source_of[$name]})"
        fi
        read -r peak seconds status < <(measure "$input" "$cli" "$name" --encoding "$encoding")
        ((status == 0)) || note="$(head -n 1 "$work/err" | cut -c 1-100)"
        printf '%-15s %-9s %9s %9s %6s  %s\n' "$name" "$encoding" "$peak" "$seconds" "$status" "$note"
        rm -f "$work/encoded.txt"
    done
done
