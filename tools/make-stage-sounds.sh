#!/usr/bin/env bash
# Makes the sounds of the level's moving scenery with sox, into content/Sounds/stage/: the clunk
# of a gate that has swung open or shut (its sound plays as the swing ends), and the rising
# shimmer of a light bridge coming up or going down. Mono at 22 kHz, Ogg Vorbis where this sox
# can write it (WAV otherwise). The files are committed; run this again after changing a sound
# here; the same script makes the same files (the noise is seeded).
set -euo pipefail

if ! command -v sox >/dev/null 2>&1; then
  echo "make-stage-sounds: sox is needed (Debian: apt-get install sox libsox-fmt-base)" >&2
  exit 1
fi

OUT=$(cd "$(dirname "$0")/.." && pwd)/content/Sounds/stage
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
if sox -h | grep -q '^AUDIO FILE FORMATS:.* vorbis'; then EXT=ogg; ENCODE=(-C 3); else EXT=wav; ENCODE=(-b 16); fi
SOX=(sox -R -q)  # -R: repeatable noise

# part FILE SECONDS SYNTH-AND-EFFECTS...: one mono generated piece.
part() {
  local file=$1 seconds=$2
  shift 2
  "${SOX[@]}" -n -r 22050 -c 1 -b 16 "$file" synth "$seconds" "$@"
}

# sound NAME PIECES...: the pieces mixed into one clip.
sound() {
  local name=$1
  shift
  "${SOX[@]}" -m "$@" -r 22050 -c 1 "${ENCODE[@]}" "$OUT/$name.$EXT" norm -4
}

# The gate: a wooden scrape that slows down, and a low knock as it settles.
part "$TMP/scrape.wav" 0.45 brownnoise lowpass 900 tremolo 18 70 fade q 0.02 0.45 0.2 vol 0.5
part "$TMP/knock.wav" 0.3 sine 110-70 sine 220-140 fade q 0.003 0.3 0.25 pad 0.3 vol 0.9
sound Door "$TMP/scrape.wav" "$TMP/knock.wav"

# The bridge: a hum that climbs and bright little chimes over it.
part "$TMP/hum.wav" 0.8 triangle 220-440 sine 330-660 fade h 0.1 0.8 0.35 vol 0.35
part "$TMP/chime.wav" 0.8 sine 1320 sine 1760 tremolo 12 90 fade q 0.2 0.8 0.4 vol 0.2
sound Bridge "$TMP/hum.wav" "$TMP/chime.wav"
