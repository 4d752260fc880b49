#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine and starts the game.
# Extra arguments go to the game (see README.md), e.g. scripts/play.sh --level 01_Orion_01
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler cache hits across checkouts in other folders (CI clones afresh).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target padvinder
exec build/release/src/app/padvinder "$@"
