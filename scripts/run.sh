#!/usr/bin/env bash
# Installs what is needed, builds the program with its default pictures and
# sounds, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target siravel4 siravel_assets_default
exec ./build/bin/siravel4
