#!/bin/bash
# The AR kit and the data-set copier with the content packed into a zip archive (--content
# FILE.zip), from the real start-up path: the kit finds the shipped data set inside the archive,
# the copier copies it out, and from the third start on its fingerprint (the archive's time)
# matches, so it neither asks for a refresh nor copies again.
#   ar_zip_content.sh PADVINDER VIDEO_MAKER CONTENT_DIR WORK_DIR
set -euo pipefail
game=$1 video=$2 content=$3 work=$4
rm -rf "$work"
mkdir -p "$work/data"
(cd "$content" && python3 -m zipfile -c "$work/content.zip" ./*)
"$video" "$work/frames" 5
start() {  # start N: the main menu for a second, its log in run-N.log
  "$game" --headless --content "$work/content.zip" --data-dir "$work/data" --ar-video "$work/frames/%04d.png" \
    --seconds 1 --log-file "$work/run-$1.log" >/dev/null || { echo "start $1 failed:"; cat "$work/run-$1.log"; exit 1; }
}
for n in 1 2 3; do start $n; done
grep -q '\[AR\] Camera .* tracks 1 data set(s)' "$work/run-1.log" || { echo "no AR kit from the archive:"; cat "$work/run-1.log"; exit 1; }
grep -q 'DataSet succesfully copied to SD Card' "$work/run-1.log" || { echo "nothing copied:"; cat "$work/run-1.log"; exit 1; }
cmp "$content/AR/PadvinderKaart.dat" "$work/data/PadvinderKaart.dat"
if grep -E "doesn't exist|Refresh needed|Dataset not present" "$work/run-3.log"; then
  echo "the third start copies again:"; cat "$work/run-3.log"; exit 1
fi
grep -q 'New dataset UID: PadvinderKaart_' "$work/run-3.log"
echo "AR data set read and copied from $work/content.zip"
