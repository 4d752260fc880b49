#!/usr/bin/env bash
# Speaks dialogue lines in Dutch with espeak-ng, with the speakers' voices of make-voices.sh: reads
# "CLIP<TAB>SPEAKER<TAB>TEXT" lines on its input and writes each as an Ogg Vorbis clip at
# <content folder>/CLIP.ogg. Deterministic (repeatable noise, fixed stream serial). Used by
# make-menu-voices.sh and make-area-voices.sh.
#
#   ... | tools/speak-lines.sh CONTENT_FOLDER
set -euo pipefail

content=${1:?usage: speak-lines.sh CONTENT_FOLDER < lines}
for tool in espeak-ng sox oggenc; do
  command -v "$tool" > /dev/null || { echo "speak-lines: '$tool' is missing (apt-get install espeak-ng sox vorbis-tools)" >&2; exit 2; }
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
done
