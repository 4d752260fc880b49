#!/bin/bash
# The whole AR frame: a level played in AR in a window (Xvfb, Mesa llvmpipe) from a synthetic
# camera video of the shipped target, tracking plus game logic plus drawing; prints the frame
# times of --stats (goal: 30 frames a second or better, a median frame under 33.3 ms).
#   bench/ar_frame.sh BUILD_DIR [LEVEL] [SECONDS]    e.g. taskset -c 3,4 bench/ar_frame.sh build/release
set -euo pipefail
build=$(realpath "$1") level=${2:-02_Kalambi_02} seconds=${3:-12}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
PADVINDER_CONTENT="$here/../content" bash "$here/../tests/ar/ar_level_window.sh" "$build/src/app/padvinder" \
  "$build/tools/padvinder-save/padvinder-save" "$build/tests/ar/ar_synthetic_video" "$work/run" "$level" "$seconds" |
  grep '^stats:'
