#!/usr/bin/env bash
# Accuracy of garbled-text repair (xingfan-cli repair), on garbles of Chinese texts of 10 to 40
# characters taken from Debian packages (manpages-zh, fortunes-zh), made by Python's codecs one
# layer and two layers deep, and on clean texts (simplified, traditional, English, accented Latin)
# that must come out unchanged. Prints Markdown tables: the share of lossless garbles restored
# exactly, the share of lossy ones whose surviving characters are restored with the losses marked,
# and the clean texts changed. bench/repair-accuracy.md keeps a run.
#
# Usage: bench/repair-accuracy.sh [BUILD_DIR]   (default: build-release beside this folder)
# Environment: PER_KIND, the texts of each script and each kind of garbling (default 300).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
build="${1:-$root/build-release}"
per_kind="${PER_KIND:-300}"

# --- The corpus and the tools ------------------------------------------------------------------
missing=()
[[ -d /usr/share/man/zh_CN ]] || missing+=(manpages-zh)
[[ -f /usr/share/games/fortunes/tang300.u8 ]] || missing+=(fortunes-zh)
command -v python3 >/dev/null || missing+=(python3)
install_missing_packages "${missing[@]}"

build_release_cli
echo "xingfan-cli $cli, $per_kind texts per kind"
python3 "$root/bench/repair/accuracy.py" "$cli" "$per_kind"
