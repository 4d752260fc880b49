#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds and runs all tests.
#   scripts/test.sh         the test suite (debug build)
#   scripts/test.sh --ci    the test suite in the address+undefined sanitizer build (the one build
#                           that runs every test in CI), then short fuzz runs
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler cache hits across checkouts in other folders (CI clones afresh). A whole run caches a
# few gigabytes: room for it unless the machine says otherwise.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
# Precompiled headers are cached too, when the cache may ignore their time stamps.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"

PRESET=debug
CI_MODE=0
if [[ "${1:-}" == "--ci" ]]; then
  CI_MODE=1
  PRESET=sanitize
fi
JOBS=$(nproc)

bash scripts/install-deps.sh

echo "== build and test ($PRESET)"
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset "$PRESET" -j "$JOBS"

if ((CI_MODE)); then
  echo "== the game on mutated content (40 mutations)"
  python3 tools/mutate-content.py --game "build/$PRESET/src/app/padvinder" --count 40 --jobs "$JOBS"
  echo "== short fuzz runs"
  bash scripts/fuzz.sh 20
fi
