#!/bin/bash
# Takes the AppStream screenshots from the game itself, in a virtual display:
#   packaging/make-screenshots.sh PADVINDER [OUT_DIR]   (default packaging/screenshots)
# level.png: 01_Orion_01 after six seconds; world.png: 03_Tisti_01 after seven seconds.
set -euo pipefail
game=$1
out=${2:-$(dirname "$0")/screenshots}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {  # shoot NAME SECONDS [OPTIONS...]
  local name=$1 seconds=$2
  shift 2
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$game" --width 1280 --height 720 \
    --seconds "$seconds" --data-dir "$data" --log-file "$data/$name.log" --screenshot "$out/$name.png" "$@"
}
shoot level 6 --level 01_Orion_01
shoot world 7 --level 03_Tisti_01
