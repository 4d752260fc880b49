#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it with the committed .clang-format,
# naming the files (clang-format -i FILE formats one).
set -euo pipefail
ROOT=${1:?usage: check_format.sh PROJECT_DIR}
cd "$ROOT"
mapfile -d '' files < <(find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0)
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P 4 sh -c \
  'for f do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh)
if [[ -n "$bad" ]]; then
  echo "formatting: these files differ from clang-format's layout:"
  echo "$bad"
  exit 1
fi
echo "formatting: ${#files[@]} files as clang-format lays them out"
