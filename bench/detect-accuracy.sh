#!/usr/bin/env bash
# Encoding detection of xingfan-cli against uchardet, enca, chardet and charset-normalizer (all from
# Debian, installed here when missing):
#   accuracy  on a corpus of Chinese text from the machine's Debian packages (the zh_CN and zh_TW
#             message translations under /usr/share/locale; traditional text also made from the
#             simplified by `xingfan-cli traditional`) in UTF-8, GBK, Big5, UTF-16LE and UTF-16BE,
#             cut into pieces of 2–4, 5–10, 11–30, 31–100 and over 100 characters
#             (bench/detect/accuracy.py; SAMPLES pieces per encoding, script and length);
#   speed     on SIZE_MB megabytes of that corpus in UTF-8 and in GBK: xingfan-cli detect and
#             uchardet, the whole process, the median of RUNS runs by GNU time.
#
# Usage: bench/detect-accuracy.sh [BUILD_DIR]   (default: build-release beside this folder)
# Environment: SAMPLES (default 200), SIZE_MB (default 100), RUNS (default 5).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
build="${1:-$root/build-release}"
samples="${SAMPLES:-200}"
size_mb="${SIZE_MB:-100}"
runs="${RUNS:-5}"

# --- Tools -------------------------------------------------------------------------------------
missing=()
for package in uchardet enca python3-chardet python3-charset-normalizer time; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
install_missing_packages "${missing[@]}"

build_release_cli
echo "uchardet $(dpkg-query -W -f='${Version}' uchardet), enca $(dpkg-query -W -f='${Version}' enca)," \
    "chardet $(dpkg-query -W -f='${Version}' python3-chardet)," \
    "charset-normalizer $(dpkg-query -W -f='${Version}' python3-charset-normalizer), xingfan-cli $cli"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "== accuracy (share of pieces whose encoding is named right)"
/usr/bin/python3 "$root/bench/detect/accuracy.py" "$cli" "$work/corpus" "$samples"

# --- Speed -------------------------------------------------------------------------------------
# The long pieces of the corpus, repeated to SIZE_MB megabytes and cut at a character's end.
make_big() { # encoding-script output
    cat "$work/corpus/over100/$1"/*.txt >"$work/piece.txt"
    /usr/bin/python3 - "$work/piece.txt" "$2" "$size_mb" <<'PY'
import sys
piece, out, mb = open(sys.argv[1], "rb").read(), sys.argv[2], int(sys.argv[3])
data = piece * (mb * 1024 * 1024 // len(piece) + 1)
data = data[: data.rfind(b"\n", 0, mb * 1024 * 1024) + 1]
open(out, "wb").write(data)
PY
}

# The median of the runs' elapsed seconds and peak resident sets (MB).
measure() { # command...
    local i mid
    : >"$work/runs.txt"
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -f '%e %M' -o "$work/time.txt" "$@" >/dev/null
        cat "$work/time.txt" >>"$work/runs.txt"
    done
    mid=$(((runs + 1) / 2))
    printf '%s s, peak %s MB' "$(cut -d' ' -f1 "$work/runs.txt" | sort -n | sed -n "${mid}p")" \
        "$(cut -d' ' -f2 "$work/runs.txt" | sort -n | sed -n "${mid}p" | awk '{ printf "%.1f", $1 / 1024 }')"
}

for file in utf-8-s gbk-s; do
    make_big "$file" "$work/big.txt"
    echo "== speed on $size_mb MB of ${file%-s} text (median of $runs runs)"
    printf '  xingfan-cli detect  %s   (%s)\n' "$(measure "$cli" detect "$work/big.txt")" \
        "$("$cli" detect --format tsv "$work/big.txt" | cut -f2,3 | tr '\t' ' ')"
    printf '  uchardet            %s   (%s)\n' "$(measure uchardet "$work/big.txt")" "$(uchardet "$work/big.txt")"
done
