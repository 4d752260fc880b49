#!/bin/bash
# A level played in AR in a window, from the real start-up path: a synthetic camera video of the
# shipped target (--ar-video) and a save whose AR mode is on. The tracker finds the target, the
# level stands on it in front of the camera picture (the screenshot shows both) and it stays
# found. The frame times it prints (--stats) are measured by bench/ar_frame.sh, not checked here.
#   ar_level_window.sh PADVINDER PADVINDER_SAVE VIDEO_MAKER WORK_DIR [LEVEL] [SECONDS]
set -euo pipefail
game=$1 save=$2 video=$3 work=$4 level=${5:-01_Orion_01} seconds=${6:-6}
rm -rf "$work"
mkdir -p "$work/data"
"$video" "$work/frames" 240
"$save" new "$work/new.gd"
"$save" dump "$work/new.gd" | sed 's/"ARMode": false/"ARMode": true/; s/"FirstStart": true/"FirstStart": false/' >"$work/ar.json"
"$save" write "$work/ar.json" "$work/data/playerDataSaved08.gd"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --level "$level" --seconds "$seconds" --width 1280 --height 720 \
  --data-dir "$work/data" --ar-video "$work/frames/%04d.png" --log-file "$work/run.log" --stats \
  --screenshot "$work/ar.png" >"$work/stats.txt" 2>&1 || { echo "the AR run failed:"; cat "$work/stats.txt" "$work/run.log"; exit 1; }
cat "$work/stats.txt"
grep -q '\[AR\] Camera .* tracks 1 data set(s)' "$work/run.log" || { echo "no AR kit:"; cat "$work/run.log"; exit 1; }
grep -q 'Tracking started' "$work/run.log" || { echo "the target was never found:"; cat "$work/run.log"; exit 1; }
if grep -q 'Tracking stopped' "$work/run.log"; then echo "the target was lost while in view:"; cat "$work/run.log"; exit 1; fi
test -s "$work/ar.png"
echo "AR screenshot: $work/ar.png"
