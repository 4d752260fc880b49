#!/usr/bin/env bash
# Fails when a file includes across the layers the wrong way:
#   a game folder includes platform/ headers, its own files and the game folders below it only;
#   a game folder's CMakeLists.txt DEPENDS names only folders below it;
#   engine/ and backends/ never include game code; backends/ stay out of engine/ and vice versa.
# With --folder NAME only that game folder is checked (the build runs it for each library).
set -euo pipefail
only=""
if [[ "${1:-}" == "--folder" ]]; then
  only=${2:?usage: check_layers.sh [--folder NAME] SRC_DIR}
  shift 2
fi
SRC=${1:?usage: check_layers.sh [--folder NAME] SRC_DIR}

# The order between game folders: each folder and the folders directly below it. A folder may
# reach everything below those too.
declare -A BELOW=(
  [grid]=""
  [progression]=""
  [level_objects]="grid progression"
  [agents]="grid level_objects"
  [characters]="agents"
  [online]="progression"
  [analytics]="online progression"
  [story]="characters progression grid"
  [level]="characters story online analytics progression"
  [menus]="level story online analytics progression"
)
GAME="grid progression level_objects agents characters online analytics story level menus"
status=0

report() {
  echo "layering: $1"
  status=1
}

# Every folder below $1, however far down.
below() {
  local seen="" todo="${BELOW[$1]}" next
  while [[ -n "${todo// /}" ]]; do
    read -r next todo <<<"$todo" || true
    [[ " $seen " == *" $next "* ]] && continue
    seen="$seen $next"
    todo="$todo ${BELOW[$next]}"
  done
  echo "$seen"
}

for dir in $GAME; do
  [[ -z "$only" || "$only" == "$dir" ]] || continue
  [[ -d "$SRC/$dir" ]] || continue
  allowed=" $(below "$dir") "
  while IFS= read -r line; do
    report "game code reaches below the platform: $line"
  done < <(grep -rnE '#include *[<"](engine|backends|app)/|#include *<(SDL|GL/|curl/|pugixml|epoxy)' "$SRC/$dir" || true)
  while IFS= read -r line; do
    [[ "${line#*:*:}" =~ \#include\ *\"([a-z_]+)/ ]] || continue
    target=${BASH_REMATCH[1]}
    [[ "$target" == "$dir" || "$target" == platform || " $GAME " != *" $target "* ]] && continue
    [[ "$allowed" == *" $target "* ]] && continue
    report "$dir includes $target, which is not below it: $line"
  done < <(grep -rnE '#include *"[a-z_]+/' "$SRC/$dir" || true)
  if [[ -f "$SRC/$dir/CMakeLists.txt" ]]; then
    for dep in $(grep -oE 'padvinder_[a-z_]+' "$SRC/$dir/CMakeLists.txt" | sed 's/^padvinder_//' | sort -u); do
      [[ " $GAME " == *" $dep "* && "$dep" != "$dir" ]] || continue
      [[ "$allowed" == *" $dep "* ]] || report "$dir links padvinder_$dep, which is not below it: $SRC/$dir/CMakeLists.txt"
    done
  fi
done

if [[ -z "$only" ]]; then
  game_pattern=$(echo "$GAME" | sed 's/ /|/g')
  for dir in engine backends platform; do
    [[ -d "$SRC/$dir" ]] || continue
    while IFS= read -r line; do
      report "$dir reaches up into game code: $line"
    done < <(grep -rnE "#include *\"($game_pattern|app)/" "$SRC/$dir" || true)
  done
  while IFS= read -r line; do report "the engine includes a backend: $line"; done \
    < <(grep -rnE '#include *"backends/' "$SRC/engine" "$SRC/platform" 2>/dev/null || true)
  while IFS= read -r line; do report "a backend includes engine internals: $line"; done \
    < <(grep -rnE '#include *"engine/' "$SRC/backends" 2>/dev/null || true)
fi

if ((status == 0)); then echo "layering: clean${only:+ ($only)}"; fi
exit $status
