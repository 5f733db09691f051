#!/usr/bin/env bash
# Installs every system package the workbench needs to build, run and test.
# Skips packages that are already installed; uses sudo when not root.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    python3
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libopencc-dev opencc libicu-dev libssl-dev liberfa-dev
    zlib1g-dev
    unicode-data elpa-pyim-basedict rime-data-terra-pinyin rime-essay pinyin-database
    libjs-text-encoding
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk xvfb xauth
    qt6-translations-l10n
    desktop-file-utils appstream help2man librsvg2-bin
    dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

echo "正在安装缺少的软件包 (installing): ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
