#!/bin/bash
# The content packed into a zip archive plays as the content folder does: --content FILE.zip
# wins 01_Orion_01 with the same result line and the same log, the folder's name aside.
#   zip_content.sh PADVINDER CONTENT_DIR WORK_DIR
set -euo pipefail
game=$1 content=$2 work=$3
rm -rf "$work"
mkdir -p "$work/folder" "$work/zip"
(cd "$content" && python3 -m zipfile -c "$work/content.zip" ./*)

play() {  # play CONTENT OUT_DIR
  "$game" --headless --level 01_Orion_01 --autoplay --content "$1" --data-dir "$2/data" --log-file "$2/run.log" >"$2/result.json" || {
    echo "no win from $1:"; cat "$2/result.json" "$2/run.log"; exit 1; }
  sed "s|$1|CONTENT|g" "$2/run.log" >"$2/run.txt"
}
play "$content" "$work/folder"
play "$work/content.zip" "$work/zip"
grep -q '"won":true' "$work/zip/result.json"
diff -u "$work/folder/result.json" "$work/zip/result.json"
diff -u "$work/folder/run.txt" "$work/zip/run.txt"
echo "won 01_Orion_01 from $work/content.zip"
