#!/usr/bin/env bash
# Installs what is missing, builds the workbench and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXF_BUILD_TESTS=OFF
cmake --build build -j "$(nproc)" --target xingfan

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "没有可用的图形显示 (no display found): 在虚拟显示上运行请用 xvfb-run -a ./build/xingfan" >&2
    exit 1
fi
exec ./build/xingfan "$@"
