#!/usr/bin/env bash
# Compares xingfan-cli traditional/simplified --variant t|tw|twp|hk with the converter library's
# own command (opencc) and the variant's configurations (s2t s2tw s2twp s2hk, t2s tw2s tw2sp
# hk2s), line by line over a corpus made from Debian packages:
#   simplified  the Chinese fortunes (fortunes-zh: sayings, Tang and Song poems) and the lines with
#               Chinese of the simplified manual pages (manpages-zh, zh_CN)
#   traditional for each variant, opencc's own writing of the simplified corpus in that variant,
#               then the lines with Chinese of the traditional manual pages (zh_TW)
# and prints, per variant and direction, the lines compared, the lines that differ, and how many
# of those differ only by the workbench's GBK rule (see core/chinese/Traditional.hpp): in each
# place where the two differ ours keeps the input's character, and that character or opencc's is
# outside GBK. The rest should be none; the first few are shown.
#
# Usage: bench/variants.sh [BUILD_DIR]   (default: build-release beside this folder's parent;
#        CLI=path/to/xingfan-cli uses that program instead of building one)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
build="${1:-$root/build-release}"

missing=()
command -v opencc >/dev/null || missing+=(opencc)
command -v python3 >/dev/null || missing+=(python3)
[[ -f /usr/share/games/fortunes/chinese ]] || missing+=(fortunes-zh)
[[ -d /usr/share/man/zh_CN ]] && [[ -d /usr/share/man/zh_TW ]] || missing+=(manpages-zh)
install_missing_packages "${missing[@]}"

if [[ -n "${CLI:-}" ]]; then
    cli="$CLI"
else
    build_release_cli
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/xf-variants-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The lines of a folder's manual pages that hold a character beyond ASCII.
manual_lines() { # folder
    find "$1" -name '*.gz' -print0 | sort -z | xargs -0 zcat | LC_ALL=C grep -a '[^[:print:][:space:]]' || true
}

fortunes=/usr/share/games/fortunes
cat "$fortunes/chinese" "$fortunes/tang300" "$fortunes/song100" >"$work/simplified"
manual_lines /usr/share/man/zh_CN >>"$work/simplified"
manual_lines /usr/share/man/zh_TW >"$work/manual-traditional"

# opencc's command converts a file a mebibyte at a time, so a phrase that crosses such a cut comes
# out as its characters would alone (声明 → 聲明, not 宣告, in Taiwan's phrasing): it is given the
# file in parts of whole lines under that size, and its outputs are joined.
opencc_lines() { # configuration input output
    rm -f "$work"/part-*
    split -C 1000000 -d -a 4 "$2" "$work/part-"
    : >"$3"
    for part in "$work"/part-*; do
        opencc -c "$1.json" -i "$part" -o "$part.out"
        cat "$part.out" >>"$3"
    done
}

# Differing lines of ours and opencc's: total, and those that hold a character outside GBK.
count() { # input ours theirs
    python3 - "$@" <<'PY'
import sys

def in_gbk(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False

def lines(path):
    with open(path, encoding="utf-8", errors="surrogateescape", newline="\n") as f:
        return f.read().split("\n")

# A line differs by the GBK rule when ours keeps the input's character in every place where
# opencc's differs, and that character or opencc's is outside GBK.
def by_gbk_rule(source, ours, theirs):
    if not len(source) == len(ours) == len(theirs):
        return False
    return all(o == s and not (in_gbk(s) and in_gbk(t))
               for s, o, t in zip(source, ours, theirs) if o != t)

source, ours, theirs = (lines(p) for p in sys.argv[1:4])
differ = [i for i in range(max(len(ours), len(theirs)))
          if (ours[i] if i < len(ours) else None) != (theirs[i] if i < len(theirs) else None)]
gbk = [i for i in differ if i < min(len(source), len(ours), len(theirs))
       and by_gbk_rule(source[i], ours[i], theirs[i])]
explained = set(gbk)
other = [i for i in differ if i not in explained]
print(len(source), len(differ), len(gbk), len(other))
for i in other[:3]:
    print(f"    line {i + 1}: ours   {ours[i][:80]}", file=sys.stderr)
    print(f"    line {i + 1}: opencc {theirs[i][:80]}", file=sys.stderr)
PY
}

printf '%-8s %-12s %-6s %9s %8s %10s %8s\n' variant direction config lines differ "GBK rule" other
for pair in "t s2t t2s" "tw s2tw tw2s" "twp s2twp tw2sp" "hk s2hk hk2s"; do
    read -r variant to back <<<"$pair"
    "$cli" traditional --variant "$variant" "$work/simplified" >"$work/ours"
    opencc_lines "$to" "$work/simplified" "$work/theirs"
    read -r lines differ gbk other < <(count "$work/simplified" "$work/ours" "$work/theirs" 2>"$work/shown")
    printf '%-8s %-12s %-6s %9s %8s %10s %8s\n' "$variant" "to variant" "$to" "$lines" "$differ" "$gbk" "$other"
    cat "$work/shown"

    cat "$work/theirs" "$work/manual-traditional" >"$work/traditional"
    "$cli" simplified --variant "$variant" "$work/traditional" >"$work/ours"
    opencc_lines "$back" "$work/traditional" "$work/theirs"
    read -r lines differ gbk other < <(count "$work/traditional" "$work/ours" "$work/theirs" 2>"$work/shown")
    printf '%-8s %-12s %-6s %9s %8s %10s %8s\n' "$variant" "back" "$back" "$lines" "$differ" "$gbk" "$other"
    cat "$work/shown"
done
