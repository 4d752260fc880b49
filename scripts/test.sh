#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds and runs all tests.
#   scripts/test.sh         the test suite (debug build)
#   scripts/test.sh --ci    CI: the address+undefined sanitizer build (the one build that runs
#                           every test in CI), the game on mutated content, then short fuzz runs
# Each phase's line says how long the run had taken when it began.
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
phase() { echo "== $1 (after $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

phase "set-up"
bash scripts/install-deps.sh

phase "build ($PRESET)"
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$JOBS"
phase "tests ($PRESET)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset "$PRESET" -j "$JOBS"

if ((CI_MODE)); then
  phase "the game on mutated content (40 mutations)"
  python3 tools/mutate-content.py --game "build/$PRESET/src/app/padvinder" --count 40 --jobs "$JOBS"
  phase "short fuzz runs"
  bash scripts/fuzz.sh 20 "build/$PRESET"
fi
phase "done"
