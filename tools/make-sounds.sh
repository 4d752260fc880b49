#!/usr/bin/env bash
# Makes the game's sound effects and world music with sox, into content/Sounds/ and
# content/Sounds/Music/. Everything is synthesised: soft tones and plucks for children, mono at
# 22 kHz, Ogg Vorbis where this sox can write it (WAV otherwise). The files are committed; run
# this again after changing a sound here; the same script makes the same files (noise is seeded).
#
#   tools/make-sounds.sh            all of them
#   tools/make-sounds.sh effects    only the effects
#   tools/make-sounds.sh music      only the music
set -euo pipefail

if ! command -v sox >/dev/null 2>&1; then
  echo "make-sounds: sox is needed (Debian: apt-get install sox libsox-fmt-base)" >&2
  exit 1
fi

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT/content/Sounds
MUSIC=$OUT/Music
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT" "$MUSIC"

RATE=22050
if sox -h | grep -q '^AUDIO FILE FORMATS:.* vorbis'; then
  EXT=ogg
  ENCODE=(-C 3)
else
  EXT=wav
  ENCODE=(-b 16)
fi
SOX=(sox -R -q)  # -R: repeatable noise

# --- building blocks --------------------------------------------------------------------------

# tone FILE SECONDS SYNTH-ARGS... [-- EFFECTS...]: one mono generated sound.
tone() {
  local file=$1 seconds=$2
  shift 2
  local synth=() effects=()
  while (($#)) && [[ $1 != -- ]]; do synth+=("$1"); shift; done
  if (($#)); then shift; effects=("$@"); fi
  "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$file" synth "$seconds" "${synth[@]}" "${effects[@]}"
}

# chord FILE SECONDS SEMITONE... : a soft pad of sines (semitones from A4), mixed to mono.
chord() {
  local file=$1 seconds=$2
  shift 2
  local synth=()
  for s in "$@"; do synth+=(sine "%$s"); done
  "${SOX[@]}" -n -r "$RATE" -c $# -t sox - synth "$seconds" "${synth[@]}" |
    "${SOX[@]}" -t sox - "$file" remix - fade h "$(awk "BEGIN{print ($seconds < 2.5) ? $seconds * 0.2 : 0.5}")" "$seconds" \
      "$(awk "BEGIN{print ($seconds < 2.5) ? $seconds * 0.6 : 0.8}")" vol "$(awk "BEGIN{print 0.5/$#}")"
}

# half SECONDS: half of it, for fades that may not overlap.
half() { awk "BEGIN{print $1/2}"; }

# melody FILE VOICE NOTES...: notes "SEMITONE:SECONDS" (or "r:SECONDS", a rest) played one after
# the other. Voices: bell (sine, quick decay), pluck (plucked string), soft (triangle, slow).
melody() {
  local file=$1 voice=$2
  shift 2
  local parts=() i=0
  for n in "$@"; do
    local pitch=${n%%:*} length=${n##*:} segment=$TMP/note_$i.wav
    if [[ $pitch == r ]]; then
      "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$segment" trim 0 "$length"
    else
      case $voice in
        bell) tone "$segment" "$length" sine "%$pitch" sine "%$((pitch + 12))" -- fade q 0.005 "$length" "$(half "$length")" vol 0.45 ;;
        pluck) tone "$segment" "$length" pluck "%$pitch" -- fade q 0.005 "$length" 0.05 vol 0.6 ;;
        soft) tone "$segment" "$length" triangle "%$pitch" -- fade h 0.03 "$length" "$(half "$length")" vol 0.3 ;;
      esac
    fi
    parts+=("$segment")
    i=$((i + 1))
  done
  "${SOX[@]}" "${parts[@]}" "$file"
}

# pads FILE SECONDS-EACH CHORD...: chords "s1,s2,s3" one after the other.
pads() {
  local file=$1 seconds=$2
  shift 2
  local parts=() i=0
  for c in "$@"; do
    local segment=$TMP/pad_$i.wav
    IFS=, read -r -a notes <<<"$c"
    chord "$segment" "$seconds" "${notes[@]}"
    parts+=("$segment")
    i=$((i + 1))
  done
  "${SOX[@]}" "${parts[@]}" "$file"
}

# beat FILE SECONDS-EACH COUNT: soft shaker taps, one per beat.
beat() {
  local file=$1 seconds=$2 count=$3 tap=$TMP/tap.wav parts=()
  tone "$tap" 0.06 pinknoise -- highpass 2500 fade q 0.002 0.06 0.05 pad 0 "$(awk "BEGIN{print $seconds-0.06}")" vol 0.35
  for ((k = 0; k < count; k++)); do parts+=("$tap"); done
  "${SOX[@]}" "${parts[@]}" "$file"
}

# finish FILE-OUT INPUTS...: mixes the inputs, softens the loop seam, normalises, encodes.
finish() {
  local file=$1
  shift
  local mixed=$TMP/mixed.wav
  if (($# > 1)); then "${SOX[@]}" -m "$@" "$mixed"; else cp "$1" "$mixed"; fi
  "${SOX[@]}" "$mixed" -r "$RATE" -c 1 "${ENCODE[@]}" "$file" lowpass 5000 fade h 0.05 -0 0.4 norm -3
}

effect() {
  local name=$1
  shift
  local raw=$TMP/$name.wav
  "$@" "$raw"
  "${SOX[@]}" "$raw" -r "$RATE" -c 1 "${ENCODE[@]}" "$OUT/$name.$EXT" norm -4
}

# Each effect writes its raw sound to the file it is given.
fx_teleport_departure() { tone "$1" 0.55 sine 330-1320 sine 660-2640 -- tremolo 18 40 fade q 0.02 0.55 0.2 vol 0.5; }
fx_teleport_arrival() { tone "$1" 0.55 sine 1320-440 sine 2640-880 -- tremolo 18 40 fade q 0.01 0.55 0.3 vol 0.5; }
fx_jump() { tone "$1" 0.22 sine 260-720 -- fade q 0.005 0.22 0.08; }
# Looped while the boost lasts: steady, with no fade that would pulse.
fx_boost() { tone "$1" 1.0 pinknoise -- bandpass 900 1.5q tremolo 3 20 fade q 0.03 1.0 0.03; }
fx_collect_orb() { melody "$1" bell 7:0.12 14:0.4; }
fx_collectible_pick() { melody "$1" bell 3:0.08 7:0.08 10:0.08 15:0.45; }
fx_enemy_see_player() { melody "$1" soft 2:0.14 -3:0.3; }
fx_footstep_1() { tone "$1" 0.09 brownnoise -- lowpass 500 fade q 0.003 0.09 0.07; }
fx_footstep_2() { tone "$1" 0.09 brownnoise -- lowpass 650 fade q 0.003 0.09 0.07; }
fx_footstep_3() { tone "$1" 0.08 brownnoise -- lowpass 420 fade q 0.003 0.08 0.06; }
fx_drone_beep_1() { tone "$1" 0.12 sine 1200 -- fade q 0.005 0.12 0.04; }
fx_drone_beep_2() { melody "$1" bell 19:0.07 24:0.1; }
fx_drone_beep_3() { tone "$1" 0.18 sine 900-1500 -- fade q 0.005 0.18 0.05; }
fx_drone_beep_4() { melody "$1" bell 22:0.06 17:0.06 22:0.1; }
fx_drone_beep_5() { tone "$1" 0.2 sine 1500-1000 -- fade q 0.005 0.2 0.05; }
fx_drone_positive_1() { melody "$1" bell 12:0.09 16:0.09 19:0.09 24:0.5; }
fx_drone_positive_2() { tone "$1" 0.6 sine 700-1800 -- tremolo 22 60 fade q 0.01 0.6 0.2; }
fx_drone_negative_1() { tone "$1" 0.45 triangle 500-220 -- fade q 0.01 0.45 0.15 vol 0.7; }
fx_drone_negative_2() { melody "$1" soft 5:0.16 0:0.16 -4:0.35; }
# A soft "wee-woo", not a siren.
fx_drone_alarm() { melody "$1" soft 14:0.25 9:0.25 14:0.25 9:0.25 14:0.25 9:0.45; }
fx_light_turn() { tone "$1" 0.6 sine 300-500 -- tremolo 12 50 fade q 0.02 0.6 0.2 vol 0.5; }
fx_receiver_on() { chord "$1" 1.0 3 7 10 15; }

make_effects() {
  effect TeleportDeparture fx_teleport_departure
  effect TeleportArrival fx_teleport_arrival
  effect Jump fx_jump
  effect Boost fx_boost
  effect Collect_orb fx_collect_orb
  effect Collectible_pick fx_collectible_pick
  effect Enemy_SeePlayer fx_enemy_see_player
  effect Footstep_01 fx_footstep_1
  effect Footstep_02 fx_footstep_2
  effect Footstep_03 fx_footstep_3
  effect Drone_Beep_01 fx_drone_beep_1
  effect Drone_Beep_02 fx_drone_beep_2
  effect Drone_Beep_03 fx_drone_beep_3
  effect Drone_Beep_04 fx_drone_beep_4
  effect Drone_Beep_05 fx_drone_beep_5
  effect Drone_Positive_01 fx_drone_positive_1
  effect Drone_Positive_02 fx_drone_positive_2
  effect Drone_Negative_01 fx_drone_negative_1
  effect Drone_Negative_02 fx_drone_negative_2
  effect Drone_Alarm fx_drone_alarm
  effect LightTurn fx_light_turn
  effect ReceiverOn fx_receiver_on
}

# --- music: each piece loops; semitones are counted from A4 ------------------------------------

# Orion: a slow, dreamy night tune in A minor.
music_orion() {
  pads "$TMP/orion_pad.wav" 3 -12,-9,-5 -16,-12,-9 -9,-5,0 -14,-10,-7 -12,-9,-5 -16,-12,-9 -9,-5,0 -10,-7,-3
  melody "$TMP/orion_tune.wav" bell \
    12:0.75 15:0.75 19:1.5 17:0.75 15:0.75 12:1.5 \
    10:0.75 12:0.75 15:1.5 14:1.5 r:1.5 \
    12:0.75 15:0.75 19:1.5 22:0.75 19:0.75 17:1.5 \
    15:0.75 14:0.75 12:3
  finish "$MUSIC/Orion.$EXT" "$TMP/orion_pad.wav" "$TMP/orion_tune.wav"
}

# Kalambi: a bouncy jungle tune in C major with a shaker.
music_kalambi() {
  pads "$TMP/kalambi_pad.wav" 2.18 -9,-5,-2 -12,-9,-5 -16,-12,-9 -14,-10,-7 -9,-5,-2 -12,-9,-5 -16,-12,-9 -14,-10,-7 \
    -9,-5,-2 -12,-9,-5 -16,-12,-9 -14,-10,-7
  local m=(3:0.545 7:0.545 10:0.545 7:0.545 12:0.545 10:0.545 7:1.09
    5:0.545 7:0.545 3:0.545 5:0.545 7:2.18
    3:0.545 7:0.545 10:0.545 12:0.545 15:0.545 12:0.545 10:1.09
    7:0.545 5:0.545 3:1.09 r:1.09
    10:0.545 12:0.545 10:0.545 7:0.545 5:1.09 3:1.09 7:2.18)
  melody "$TMP/kalambi_tune.wav" pluck "${m[@]}"
  beat "$TMP/kalambi_beat.wav" 0.545 48
  finish "$MUSIC/Kalambi.$EXT" "$TMP/kalambi_pad.wav" "$TMP/kalambi_tune.wav" "$TMP/kalambi_beat.wav"
}

# Tisti: a sparkling ice tune in D major, high bells over a calm pad.
music_tisti() {
  pads "$TMP/tisti_pad.wav" 3.5 -7,-3,0 -10,-7,-3 -14,-10,-7 -12,-8,-5 -7,-3,0 -10,-7,-3 -14,-10,-7 -12,-8,-5
  melody "$TMP/tisti_tune.wav" bell \
    17:0.875 21:0.875 24:1.75 26:0.875 24:0.875 21:1.75 \
    19:0.875 17:0.875 14:1.75 16:3.5 \
    17:0.875 21:0.875 24:1.75 29:1.75 28:0.875 24:0.875 \
    21:1.75 19:0.875 16:0.875 17:3.5
  finish "$MUSIC/Tisti.$EXT" "$TMP/tisti_pad.wav" "$TMP/tisti_tune.wav"
}

# The end of the adventure: a bright, happy tune in C major.
music_end() {
  pads "$TMP/end_pad.wav" 2.5 -9,-5,-2 -4,0,3 -2,2,5 -9,-5,-2 -7,-4,0 -4,0,3 -2,2,5 -9,-5,-2
  melody "$TMP/end_tune.wav" pluck \
    3:0.625 7:0.625 10:0.625 15:0.625 14:0.625 10:0.625 7:1.25 \
    8:0.625 12:0.625 15:0.625 12:0.625 10:2.5 \
    3:0.625 7:0.625 10:0.625 15:0.625 19:1.25 17:0.625 15:0.625 \
    14:0.625 10:0.625 12:0.625 14:0.625 15:2.5
  finish "$MUSIC/Buck Onderzoek Einde.$EXT" "$TMP/end_pad.wav" "$TMP/end_tune.wav"
}

make_music() {
  music_orion
  music_kalambi
  music_tisti
  music_end
}

case ${1:-all} in
  effects) make_effects ;;
  music) make_music ;;
  all)
    make_effects
    make_music
    ;;
  *)
    echo "usage: $0 [effects|music|all]" >&2
    exit 2
    ;;
esac
echo "make-sounds: written to $OUT ($EXT)"
