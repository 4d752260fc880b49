#!/usr/bin/env bash
# Fails when a file includes across the layers the wrong way:
#   game folders may include platform/ only (and their own and other game folders);
#   engine/ and backends/ never include game code; backends/ stay out of engine/ and vice versa.
set -euo pipefail
SRC=${1:?usage: check_layers.sh SRC_DIR}
GAME="grid agents level_objects characters level progression online analytics story menus"
status=0

report() {
  echo "layering: $1"
  status=1
}

for dir in $GAME; do
  [[ -d "$SRC/$dir" ]] || continue
  while IFS= read -r line; do
    report "game code reaches below the platform: $line"
  done < <(grep -rnE '#include *[<"](engine|backends)/|#include *<(SDL|GL/|curl/|pugixml|epoxy)' "$SRC/$dir" || true)
done

game_pattern=$(echo "$GAME" | sed 's/ /|/g')
for dir in engine backends platform; do
  [[ -d "$SRC/$dir" ]] || continue
  while IFS= read -r line; do
    report "$dir reaches up into game code: $line"
  done < <(grep -rnE "#include *\"($game_pattern|app)/" "$SRC/$dir" || true)
done
while IFS= read -r line; do report "the engine includes a backend: $line"; done \
  < <(grep -rnE '#include *"backends/' "$SRC/engine" "$SRC/platform" || true)
while IFS= read -r line; do report "a backend includes engine internals: $line"; done \
  < <(grep -rnE '#include *"engine/' "$SRC/backends" 2>/dev/null || true)

if ((status == 0)); then echo "layering: clean"; fi
exit $status
