#!/usr/bin/env bash
# Makes the sounds of a tap on the level with sox, into content/Sounds/Tap/: a soft click where
# the avatar will walk, and a low "no" when the walk is refused. Mono at 22 kHz, Ogg Vorbis
# where this sox can write it (WAV otherwise). The files are committed; run this again after
# changing a sound here; the same script makes the same files.
set -euo pipefail

if ! command -v sox >/dev/null 2>&1; then
  echo "make-tap-sounds: sox is needed (Debian: apt-get install sox libsox-fmt-base)" >&2
  exit 1
fi

OUT=$(cd "$(dirname "$0")/.." && pwd)/content/Sounds/Tap
mkdir -p "$OUT"
if sox -h | grep -q '^AUDIO FILE FORMATS:.* vorbis'; then EXT=ogg; ENCODE=(-C 3); else EXT=wav; ENCODE=(-b 16); fi

# sound NAME SECONDS SYNTH-AND-EFFECTS...: one mono generated sound.
sound() {
  local name=$1 seconds=$2
  shift 2
  sox -R -q -n -r 22050 -c 1 "${ENCODE[@]}" "$OUT/$name.$EXT" synth "$seconds" "$@"
}

# A short bright click, gone before the first step ends.
sound Tap 0.09 sine 1400-900 sine 2800-1800 fade q 0.002 0.09 0.07 vol 0.45
# Two soft low notes going down: "uh-uh".
sound No 0.32 triangle 330-300 triangle 165-150 tremolo 7 60 fade q 0.01 0.32 0.12 vol 0.5
