#!/usr/bin/env bash
# Runs each libFuzzer target for a few seconds.
#   scripts/fuzz.sh [SECONDS]           builds the targets with clang (the fuzz preset) first
#   scripts/fuzz.sh SECONDS BUILD_DIR   the targets a build with fuzzing on has made already (CI:
#                                       the sanitize preset's build, which also runs the tests)
# Default 60 seconds per target. Seeds come from fuzz/corpus/<target>/; new finds go to a scratch
# copy, not the repo.
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler cache hits across checkouts in other folders (CI clones afresh).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
SECONDS_EACH=${1:-60}
BUILD_DIR=${2:-}

if [[ -z "$BUILD_DIR" ]]; then
  BUILD_DIR=build/fuzz
  cmake --preset fuzz >/dev/null
  # Only the fuzz targets and what they link: the rest of the game is not built with clang here.
  mapfile -t fuzz_targets < <(cmake --build --preset fuzz --target help | sed -n 's/^\(fuzz_[a-z_]*\):.*/\1/p')
  if ((${#fuzz_targets[@]} > 0)); then
    cmake --build --preset fuzz -j "$(nproc)" --target "${fuzz_targets[@]}"
  fi
fi

shopt -s nullglob
targets=("$BUILD_DIR"/fuzz/fuzz_*)
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets in $BUILD_DIR/fuzz"
  # A build named on the command line was meant to have them.
  [[ -z "${2:-}" ]]
  exit
fi
for target in "${targets[@]}"; do
  name=$(basename "$target")
  name=${name#fuzz_}
  work=$(mktemp -d)
  if [[ -d fuzz/corpus/$name ]]; then cp -r "fuzz/corpus/$name/." "$work/"; fi
  echo "-- fuzz $name for ${SECONDS_EACH}s"
  ASAN_OPTIONS=detect_leaks=1 "$target" -max_total_time="$SECONDS_EACH" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work" 2>&1 | tail -n 12
  rm -rf "$work"
done
