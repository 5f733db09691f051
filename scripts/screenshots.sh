#!/usr/bin/env bash
# Takes the README's pictures of the main window under a virtual X display: on a 1024×768
# screen, and on a 1920×1080 screen at twice the scale, in a Chinese locale. Needs a built tree
# (./scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

shot() {
    local screen=$1 scale=$2 out=$3
    LANG=zh_CN.UTF-8 QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 ${screen}x24" "$build/tools/xingfan-snapshot" FrmMain "$out"
    echo "$out"
}

shot 1024x768 1 docs/screenshots/FrmMain-1024x768.png
shot 1920x1080 2 docs/screenshots/FrmMain-1920x1080-scale2.png
