#!/usr/bin/env bash
# Installs what the game needs, builds it optimised and starts it in a window.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target carparty -j "$(nproc)"
exec ./build/release/app/carparty "$@"
