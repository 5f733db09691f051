#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the whole program with its core, window, command-line and install tests;
#   2. the Debian package, checked by lintian;
#   3. the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

# The Debian package, built from the same tree and checked by lintian.
(cd build && rm -f xingfan_*.deb && cpack -G DEB)
lintian --fail-on error build/xingfan_*.deb

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DXF_SANITIZE=ON -DXF_BUILD_UI=OFF
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" -L core)
