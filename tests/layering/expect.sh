#!/usr/bin/env bash
# Runs the layer check on a fixture tree: "clean" expects it to pass, any other text expects it to
# fail with that line.
set -uo pipefail
check=$1 tree=$2 expected=$3
output=$(bash "$check" "$tree")
status=$?
echo "$output"
if [[ "$expected" == clean ]]; then
  ((status == 0)) && grep -qx "layering: clean" <<<"$output"
else
  ((status == 1)) && grep -qF "layering: $expected" <<<"$output"
fi
