#!/bin/bash
# In the window, the content packed into a zip archive looks exactly as the content folder does:
# the same frame of 03_Tisti_01 (its fonts, textures and portraits read through the archive).
#   zip_content_window.sh PADVINDER CONTENT_DIR WORK_DIR
set -euo pipefail
game=$1 content=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
(cd "$content" && python3 -m zipfile -c "$work/content.zip" ./*)
shoot() {  # shoot CONTENT NAME
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$game" --level 03_Tisti_01 --seconds 7 \
    --content "$1" --data-dir "$work/$2-data" --log-file "$work/$2.log" --screenshot "$work/$2.png"
}
shoot "$content" folder
shoot "$work/content.zip" zip
cmp "$work/folder.png" "$work/zip.png" || { echo "the frames differ: $work/folder.png $work/zip.png"; exit 1; }
echo "the same frame from $work/content.zip"
