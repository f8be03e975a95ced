#!/usr/bin/env bash
# Builds the fuzz targets (clang, only the libraries they link) and runs each for a few
# seconds from its seed corpus. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
bash tests/fuzz/run.sh "${1:-5}"
