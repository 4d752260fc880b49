#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds and runs all tests.
#   scripts/test.sh         the test suite (debug build)
#   scripts/test.sh --ci    also the address+undefined sanitizer build's tests and short fuzz runs
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler cache hits across checkouts in other folders (CI clones afresh). A whole run (debug,
# sanitizer and fuzz builds) caches a few gigabytes: room for it unless the machine says otherwise.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"

CI_MODE=0
if [[ "${1:-}" == "--ci" ]]; then CI_MODE=1; fi
JOBS=$(nproc)

bash scripts/install-deps.sh

echo "== build and test (debug)"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$JOBS"
ctest --preset debug -j "$JOBS"

if ((CI_MODE)); then
  echo "== build and test (address + undefined sanitizers)"
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j "$JOBS"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset sanitize -j "$JOBS"

  echo "== short fuzz runs"
  bash scripts/fuzz.sh 20
fi
