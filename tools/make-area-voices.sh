#!/usr/bin/env bash
# Speaks the area scenes' dialogue lines in Dutch with espeak-ng, with the speakers' voices of
# make-voices.sh: one Ogg Vorbis clip a line, where the level compiler's area scenes name them
# (content/Voices/08_AreaSelect_<world>/<panel>_<n>.ogg). The lines come from the compiler
# (padvinder-level-compile area-lines). Deterministic (fixed stream serial); the clips are
# committed. CI does not run this.
#
#   tools/make-area-voices.sh COMPILER [content folder]   (default: content)
set -euo pipefail

compiler=${1:?usage: make-area-voices.sh PATH/TO/padvinder-level-compile [content folder]}
content=${2:-"$(dirname "$0")/../content"}
for tool in espeak-ng sox oggenc; do
  command -v "$tool" > /dev/null || { echo "make-area-voices: '$tool' is missing (apt-get install espeak-ng sox vorbis-tools)" >&2; exit 2; }
done

# The speakers' voices (voice_of SPEAKER: voice, pitch, words a minute), taken from make-voices.sh.
eval "$(sed -n '/^voice_of() {/,/^}/p' "$(dirname "$0")/make-voices.sh")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
while IFS=$'\t' read -r sound speaker text; do
  read -r voice pitch speed <<< "$(voice_of "$speaker")"
  mkdir -p "$(dirname "$content/$sound")"
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$work/line.wav" "$text"
  sox -q -R "$work/line.wav" -r 22050 -c 1 "$work/clip.wav" norm -3
  oggenc -Q -s 1 -q 3 -o "$content/$sound.ogg" "$work/clip.wav"
done < <("$compiler" area-lines)
