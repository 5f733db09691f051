#!/usr/bin/env bash
# Full pinyin of xingfan-cli against pinyin-pro (from npm, installed into the build folder):
#   accuracy  the share of Chinese characters read as annotated, on
#             - pinyin-pro's published accuracy text when the package ships it, or the text and its
#               annotation given as ACCURACY_TEXT and ACCURACY_PINYIN (UTF-8; the annotation one
#               syllable with tone marks per character, spaces and punctuation between them free);
#             - the careful readings of the tests (tests/core/chinese/CarefulReadings.hpp): words
#               whose reading a dictionary walk gets wrong (tone changes of 一 and 不, neutral
#               tones, word boundaries, polyphones);
#             xingfan-cli is scored with its tone changes of 一 and 不 (the default) and without
#             (--sandhi off), since annotations differ in whether they write them;
#   speed and peak memory  on a text of SIZE_MB megabytes of Chinese prose (the sample of
#             bench/variants-sample-simplified.txt repeated), the median of RUNS runs by GNU time.
#
# Usage: bench/pinyin-accuracy.sh [BUILD_DIR]   (default: build-release beside this folder)
# Environment: ACCURACY_TEXT, ACCURACY_PINYIN; SIZE_MB (default 4); RUNS (default 5).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
build="${1:-$root/build-release}"
size_mb="${SIZE_MB:-4}"
runs="${RUNS:-5}"

# --- Tools -------------------------------------------------------------------------------------
missing=()
command -v npm >/dev/null || missing+=(npm)
command -v node >/dev/null || missing+=(nodejs)
command -v python3 >/dev/null || missing+=(python3)
[[ -x /usr/bin/time ]] || missing+=(time)
install_missing_packages "${missing[@]}"

build_release_cli

peer_dir="$build/pinyin-peer"
mkdir -p "$peer_dir"
npm install --prefix "$peer_dir" --no-audit --no-fund --silent pinyin-pro >/dev/null
peer="$peer_dir/node_modules/pinyin-pro"
echo "pinyin-pro $(node -p "require('$peer/package.json').version"), xingfan-cli $cli"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Prints the accuracy of both on one text and its annotation.
score_both() { # label text annotation
    local label="$1" text="$2" annotation="$3"
    "$cli" pinyin --full <"$text" >"$work/ours.txt"
    "$cli" pinyin --full --sandhi off <"$text" >"$work/ours-cited.txt"
    node "$root/bench/pinyin/peer.js" "$peer" "$text" >"$work/peer.txt"
    echo "== accuracy: $label"
    printf '  xingfan-cli               %s\n' "$(python3 "$root/bench/pinyin/score.py" "$annotation" "$work/ours.txt")"
    printf '  xingfan-cli --sandhi off  %s\n' "$(python3 "$root/bench/pinyin/score.py" "$annotation" "$work/ours-cited.txt")"
    printf '  pinyin-pro                %s\n' "$(python3 "$root/bench/pinyin/score.py" "$annotation" "$work/peer.txt")"
}

# --- Accuracy ----------------------------------------------------------------------------------
shipped="$(find "$peer" -iname '*accuracy*' -type f | head -n 1)"
if [[ -n "${ACCURACY_TEXT:-}" && -n "${ACCURACY_PINYIN:-}" ]]; then
    score_both "the given text ($(basename "$ACCURACY_TEXT"))" "$ACCURACY_TEXT" "$ACCURACY_PINYIN"
elif [[ -n "$shipped" ]]; then
    echo "== pinyin-pro ships $shipped: give its text and annotation as ACCURACY_TEXT and ACCURACY_PINYIN"
else
    echo "== pinyin-pro ships no accuracy text; give one as ACCURACY_TEXT and ACCURACY_PINYIN"
fi

python3 - "$root/tests/core/chinese/CarefulReadings.hpp" "$work/careful.txt" "$work/careful-pinyin.txt" <<'PY'
import re, sys
rows = re.findall(r'\{u"([^"]*)", u"([^"]*)"\}', open(sys.argv[1], encoding="utf-8").read())
with open(sys.argv[2], "w", encoding="utf-8") as text, open(sys.argv[3], "w", encoding="utf-8") as pinyin:
    for chinese, syllables in rows:
        text.write(chinese + "\n")
        pinyin.write(syllables + "\n")
PY
score_both "the careful readings of the tests" "$work/careful.txt" "$work/careful-pinyin.txt"

# --- Speed and peak memory ---------------------------------------------------------------------
sample="$root/bench/variants-sample-simplified.txt"
: >"$work/prose.txt"
while (($(stat -c %s "$work/prose.txt") < size_mb * 1024 * 1024)); do cat "$sample" >>"$work/prose.txt"; done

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

echo "== speed and peak memory on $size_mb MB of prose (median of $runs runs)"
ours="$(measure "$cli" pinyin --full "$work/prose.txt")"
theirs="$(measure node "$root/bench/pinyin/peer.js" "$peer" "$work/prose.txt")"
printf '  xingfan-cli pinyin --full  %s\n  pinyin-pro                 %s\n' "$ours" "$theirs"
