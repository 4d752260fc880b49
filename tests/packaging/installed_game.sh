#!/bin/bash
# The game installed into a fresh root folder (a DESTDIR install of the build) wins 01_Orion_01
# from there, with a fresh data folder, on the content installed beside it.
#   installed_game.sh CMAKE BUILD_DIR WORK_DIR
set -euo pipefail
cmake=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data"
DESTDIR="$work/root" "$cmake" --install "$build" --prefix /usr >"$work/install.log"
game=$work/root/usr/games/padvinder
content=$work/root/usr/share/games/padvinder
unset PADVINDER_CONTENT  # the game must find its content by itself

"$game" --headless --level 01_Orion_01 --autoplay --data-dir "$work/data" --log-file "$work/run.log" >"$work/result.json" || {
  echo "the installed game did not win 01_Orion_01:"; cat "$work/result.json" "$work/run.log"; exit 1; }
grep -q '"won":true' "$work/result.json"

# It played the installed content, not some other copy: without the level's scene there, the
# level does not start and the message names the installed folder.
rm "$content/Scenes/01_Orion_01.json"
if "$game" --headless --level 01_Orion_01 --frames 5 --data-dir "$work/data" --log-file "$work/missing.log"; then
  echo "the installed game started 01_Orion_01 without its installed scene: it read other content"; exit 1
fi
grep -qF "$content" "$work/missing.log" || { echo "no message names $content:"; cat "$work/missing.log"; exit 1; }
echo "installed game won 01_Orion_01 from $content"
