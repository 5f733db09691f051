#!/usr/bin/env bash
# Times xingfan-cli against the tools a user would otherwise reach for, on the same files:
#   hex          iconv -t GBK | xxd -p
#   base64       iconv -t GBK | base64 -w0
#   from-hex     xxd -r -p | iconv -f GBK (on the hex of the file)
#   base64-decode  base64 -d | iconv -f GBK (on the Base64 of the file)
#   md5          iconv -t GBK | md5sum
#   md5 --gbk    md5sum on the GBK bytes themselves
#   hash --file  sha256sum and md5sum on the file's own bytes
#   traditional  opencc -c s2t.json
#   pinyin-full  xingfan-cli traditional (full pinyin is to stay within twice its time)
#   aes          openssl enc -aes-128-ecb (the same raw key; both ECB)
# on mixed Chinese/ASCII files of 1 MB and 64 MB made with a fixed seed, and prints the median
# time and the median peak memory (resident set, by GNU time) of each and the time ratio
# xingfan-cli / tool. Before timing, it checks that both sides computed
# the same thing where they can (hex, base64, md5 and the AES blocks are compared byte for byte).
# Last, the peak memory of the commands that stream character by character, on a 100 MB line.
#
# Usage: bench/compare.sh [BUILD_DIR]   (default: build-release beside this folder's parent)
# Environment: RUNS_SMALL (default 7) and RUNS_LARGE (default 3) runs per measurement.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
build="${1:-$root/build-release}"
runs_small="${RUNS_SMALL:-7}"
runs_large="${RUNS_LARGE:-3}"

# --- Tools -------------------------------------------------------------------------------------
missing=()
command -v xxd >/dev/null || missing+=(xxd)
command -v openssl >/dev/null || missing+=(openssl)
command -v opencc >/dev/null || missing+=(opencc)
command -v iconv >/dev/null || missing+=(libc-bin)
[[ -x /usr/bin/time ]] || missing+=(time)
install_missing_packages "${missing[@]}"

# --- Release build -----------------------------------------------------------------------------
build_release_cli

work="$(mktemp -d "${TMPDIR:-/tmp}/xf-compare-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# --- Test files --------------------------------------------------------------------------------
# make_file BYTES PATH (bench/common.sh).

printf '%s\n' "00112233445566778899AABBCCDDEEFF" >"$work/key"
key_hex=00112233445566778899AABBCCDDEEFF

# --- Checks: both sides compute the same thing -------------------------------------------------
check_file() { # path
    local f="$1" ok=1
    "$cli" hex "$f" >"$work/a"
    iconv -f UTF-8 -t GBK "$f" | xxd -p | tr -d '\n' | tr a-f A-F >"$work/b"
    cmp -s "$work/a" "$work/b" || { echo "hex differs on $f" >&2; ok=0; }
    "$cli" base64 "$f" >"$work/a"
    iconv -f UTF-8 -t GBK "$f" | base64 -w0 >"$work/b"
    cmp -s "$work/a" "$work/b" || { echo "base64 differs on $f" >&2; ok=0; }
    # The decoders give back the text (its line breaks as LF; the peers keep the CR LF encoded).
    "$cli" hex "$f" -o "$f.hex"
    "$cli" base64 "$f" -o "$f.b64"
    "$cli" from-hex "$f.hex" >"$work/a"
    xxd -r -p "$f.hex" | iconv -f GBK -t UTF-8 | tr -d '\r' >"$work/b"
    cmp -s "$work/a" "$work/b" || { echo "from-hex differs on $f" >&2; ok=0; }
    "$cli" base64-decode "$f.b64" >"$work/a"
    base64 -d "$f.b64" | iconv -f GBK -t UTF-8 | tr -d '\r' >"$work/b"
    cmp -s "$work/a" "$work/b" || { echo "base64-decode differs on $f" >&2; ok=0; }
    local m1 m2
    m1=$("$cli" md5 "$f" | tr A-F a-f)
    m2=$(iconv -f UTF-8 -t GBK "$f" | md5sum | cut -d' ' -f1)
    [[ $m1 == "$m2" ]] || { echo "md5 differs on $f" >&2; ok=0; }
    m1=$("$cli" hash --algorithm sha256 --lower --file "$f")
    m2=$(sha256sum "$f" | cut -d' ' -f1)
    [[ $m1 == "$m2" ]] || { echo "hash --file differs on $f" >&2; ok=0; }
    "$cli" aes encrypt --hex --key-file "$work/key" --file "$f" -o "$work/a.aes"
    openssl enc -aes-128-ecb -K "$key_hex" -in "$f" -out "$work/b.aes"
    local whole=$(($(stat -c %s "$f") / 16 * 16))
    cmp -s -n "$whole" "$work/a.aes" "$work/b.aes" || { echo "AES blocks differ on $f" >&2; ok=0; }
    ((ok)) || exit 1
}

# --- Timing ------------------------------------------------------------------------------------
measure() { # command → "elapsed-seconds peak-MiB" of one run (the peak of the largest process)
    local start end peak
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/peak" bash -c "$1" >/dev/null 2>&1
    end=$EPOCHREALTIME
    peak=$(tail -n 1 "$work/peak")
    awk -v a="$start" -v b="$end" -v k="$peak" 'BEGIN { printf "%.4f %.1f\n", b - a, k / 1024 }'
}

median() { # runs command → "median-seconds median-peak-MiB"
    local runs=$1 command=$2 i
    for ((i = 0; i < runs; i++)); do measure "$command"; done >"$work/runs"
    local t m
    t=$(cut -d' ' -f1 "$work/runs" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    m=$(cut -d' ' -f2 "$work/runs" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    echo "$t $m"
}

printf '\n%-13s %6s  %-34s %10s  %10s  %7s  %9s  %9s\n' "operation" "size" "tool" "cli (s)" "tool (s)" "cli/tool" \
    "cli MiB" "tool MiB"
printf '%s\n' "----------------------------------------------------------------------------------------------------------------"
for size in 1 64; do
    f="$work/mixed-${size}M.txt"
    make_file $((size * 1024 * 1024)) "$f"
    check_file "$f"
    g="$work/mixed-${size}M.gbk"
    iconv -f UTF-8 -t GBK "$f" >"$g"
    runs=$runs_small
    ((size > 1)) && runs=$runs_large
    while IFS='|' read -r name cli_cmd tool_name tool_cmd; do
        read -r c cm <<<"$(median "$runs" "$cli_cmd")"
        read -r t tm <<<"$(median "$runs" "$tool_cmd")"
        ratio=$(awk -v c="$c" -v t="$t" 'BEGIN { printf "%.2f", (t > 0 ? c / t : 0) }')
        printf '%-13s %5sM  %-34s %10s  %10s  %7s  %9s  %9s\n' "$name" "$size" "$tool_name" "$c" "$t" "$ratio" "$cm" "$tm"
    done <<EOF
hex|"$cli" hex "$f" -o "$work/o1"|iconv -t GBK + xxd -p|iconv -f UTF-8 -t GBK "$f" | xxd -p >"$work/o2"
base64|"$cli" base64 "$f" -o "$work/o1"|iconv -t GBK + base64 -w0|iconv -f UTF-8 -t GBK "$f" | base64 -w0 >"$work/o2"
from-hex|"$cli" from-hex "$f.hex" -o "$work/o1"|xxd -r -p + iconv -f GBK|xxd -r -p "$f.hex" | iconv -f GBK -t UTF-8 >"$work/o2"
base64-decode|"$cli" base64-decode "$f.b64" -o "$work/o1"|base64 -d + iconv -f GBK|base64 -d "$f.b64" | iconv -f GBK -t UTF-8 >"$work/o2"
md5|"$cli" md5 "$f" -o "$work/o1"|iconv -t GBK + md5sum|iconv -f UTF-8 -t GBK "$f" | md5sum >"$work/o2"
md5 --gbk|"$cli" md5 --gbk "$g" -o "$work/o1"|md5sum (GBK file)|md5sum "$g" >"$work/o2"
hash sha256|"$cli" hash --algorithm sha256 --file "$f" -o "$work/o1"|sha256sum|sha256sum "$f" >"$work/o2"
hash md5|"$cli" hash --algorithm md5 --file "$f" -o "$work/o1"|md5sum|md5sum "$f" >"$work/o2"
traditional|"$cli" traditional --crlf "$f" -o "$work/o1"|opencc -c s2t.json|opencc -c s2t.json -i "$f" -o "$work/o2"
trad. twp|"$cli" traditional --variant twp "$f" -o "$work/o1"|opencc -c s2twp.json|opencc -c s2twp.json -i "$f" -o "$work/o2"
pinyin-full|"$cli" pinyin --full "$f" -o "$work/o1"|xingfan-cli traditional|"$cli" traditional "$f" -o "$work/o2"
aes|"$cli" aes encrypt --hex --key-file "$work/key" --file "$f" -o "$work/o1"|openssl enc -aes-128-ecb|openssl enc -aes-128-ecb -K $key_hex -in "$f" -out "$work/o2"
EOF
done
echo
echo "Medians of $runs_small runs (1 MB) and $runs_large runs (64 MB); ratio below 1: xingfan-cli is faster."

# --- Streaming: peak memory of the per-character commands -----------------------------------------
# A 100 MB single line (no line break to cut at) through each command that maps characters one by
# one, the decoders through 100 MB of the line's own encoding (one line too), and a 20 KB text
# repeated 32,767 times: each is to stay under 64 MiB whatever the size.
line="$work/line-100M.txt"
for ((i = 0; i < 2; i++)); do cat "$work/mixed-64M.txt"; done | tr -d '\r\n' | head -c $((100 * 1024 * 1024)) |
    iconv -f UTF-8 -t UTF-8 -c >"$line" 2>/dev/null || true
head -c 20480 "$work/mixed-64M.txt" | iconv -f UTF-8 -t UTF-8 -c >"$work/small-20K.txt" 2>/dev/null || true
# The first 100 MB of each encoding (the command stops on the closed pipe, which is no failure).
for coding in hex base64 url-gb url-utf8 wap-encode html; do
    ("$cli" "$coding" "$line" || true) | head -c $((100 * 1024 * 1024)) >"$work/line-$coding.txt"
done
"$cli" traditional "$line" -o "$work/line-traditional.txt"
# Whole blocks of the ciphertext: 32 digits and two spaces each.
("$cli" aes encrypt --key-file "$work/key" "$line" || true) | head -c $((34 * 3084047)) >"$work/line-aes.txt"
printf '\n%-34s %10s  %9s\n' "streaming command (100 MB line)" "cli (s)" "cli MiB"
printf '%s\n' "--------------------------------------------------------------"
while IFS='|' read -r name cli_cmd; do
    read -r c cm <<<"$(median 1 "$cli_cmd")"
    printf '%-34s %10s  %9s\n' "$name" "$c" "$cm"
done <<EOF
upper|"$cli" upper "$line" -o "$work/o1"
full-width|"$cli" full-width "$line" -o "$work/o1"
half-width|"$cli" half-width "$line" -o "$work/o1"
cipher|"$cli" cipher "$line" -o "$work/o1"
wap-encode|"$cli" wap-encode "$line" -o "$work/o1"
html|"$cli" html "$line" -o "$work/o1"
from-hex|"$cli" from-hex "$work/line-hex.txt" -o "$work/o1"
base64-decode|"$cli" base64-decode "$work/line-base64.txt" -o "$work/o1"
url-gb-decode|"$cli" url-gb-decode "$work/line-url-gb.txt" -o "$work/o1"
url-utf8-decode|"$cli" url-utf8-decode "$work/line-url-utf8.txt" -o "$work/o1"
wap-decode|"$cli" wap-decode "$work/line-wap-encode.txt" -o "$work/o1"
html-decode|"$cli" html-decode "$work/line-html.txt" -o "$work/o1"
traditional|"$cli" traditional "$line" -o "$work/o1"
simplified|"$cli" simplified "$work/line-traditional.txt" -o "$work/o1"
aes encrypt (text)|"$cli" aes encrypt --key-file "$work/key" "$line" -o "$work/o1"
aes decrypt (text)|"$cli" aes decrypt --key-file "$work/key" "$work/line-aes.txt" -o "$work/o1"
repeat 20 KB x 32767|"$cli" repeat --count 32767 "$work/small-20K.txt" -o "$work/o1"
EOF
