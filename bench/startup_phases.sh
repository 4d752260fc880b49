#!/bin/bash
# Start-up and memory: opens a level in a window (Xvfb, Mesa llvmpipe, 1280x720) RUNS times and
# prints each run's phases (--stats: time and resident memory at the end of each) and the median
# start-up to the level's first frame and resident memory; then the same for a scene with no
# objects (what the program and Mesa cost before any content) and for a bare GL window when
# the optional empty-window program is given. Sound goes to SDL's silent device, so music and
# effects are read and played as on a machine with a sound card.
#   bench/startup_phases.sh BUILD_DIR [LEVEL] [RUNS] [CORES]
#   e.g. bench/startup_phases.sh build/release 01_Orion_01 5 3-5
set -euo pipefail
build=$(realpath "$1") level=${2:-01_Orion_01} runs=${3:-5} cores=${4:-3-5}
here=$(dirname "$(realpath "$0")")
game="$build/src/app/padvinder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A content directory whose only scene holds nothing, beside the shipped fonts.
mkdir -p "$work/empty/Scenes"
echo '{"scenes": ["Empty"]}' >"$work/empty/build.json"
echo '{"objects": []}' >"$work/empty/Scenes/Empty.json"
ln -s "$(realpath "$here/../content/Fonts")" "$work/empty/Fonts"

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# measure NAME CONTENT SCENE: RUNS runs, their phases, and the medians.
measure() {
  local name=$1 content=$2 scene=$3
  : >"$work/startup" && : >"$work/resident"
  for run in $(seq "$runs"); do
    rm -rf "$work/data"
    taskset -c "$cores" env SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$game" \
      --content "$content" --level "$scene" --frames 30 --stats --data-dir "$work/data" \
      --log-file "$work/log" >"$work/out"
    echo "== $name, run $run"
    grep '^stats: \(phase\|sounds\|start-up\|resident\)' "$work/out"
    sed -n 's/^stats: start-up to first frame \([0-9]*\) ms/\1/p' "$work/out" >>"$work/startup"
    sed -n 's/^stats: resident memory \([0-9.]*\) MB/\1/p' "$work/out" >>"$work/resident"
  done
  echo "== $name: median of $runs runs: start-up to first frame $(median <"$work/startup") ms," \
    "resident memory $(median <"$work/resident") MB"
}

echo "machine: $(nproc) cores, pinned to $cores; $(uptime | sed 's/.*load/load/')"
measure "$level" "$here/../content" "$level"
measure "empty scene" "$work/empty" Empty
