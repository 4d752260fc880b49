#!/usr/bin/env bash
# Speaks every dialogue line and tutorial sentence of the level sources in Dutch with espeak-ng,
# one Ogg Vorbis clip a `say` line: content/Voices/<scene>/<panel>_<n>.ogg (n from 1). Each
# speaker has a voice, pitch and speed of its own. Deterministic (fixed stream serial); the clips
# are committed, and the level compiler refuses a line without its clip. CI does not run this.
#
#   tools/make-voices.sh [content folder]   (default: content)
set -euo pipefail

content=${1:-"$(dirname "$0")/../content"}
for tool in espeak-ng sox oggenc; do
  command -v "$tool" > /dev/null || { echo "make-voices: '$tool' is missing (apt-get install espeak-ng sox vorbis-tools)" >&2; exit 2; }
done

# voice, pitch (0-99), words a minute
voice_of() {
  case "$1" in
    Player) echo "nl+f3 65 150" ;;
    Buck) echo "nl+m3 30 130" ;;
    Jim) echo "nl+m1 55 165" ;;
    Drone) echo "nl+klatt2 90 175" ;;
    Lankey) echo "nl+m7 20 120" ;;
    *) echo "make-voices: unknown speaker '$1'" >&2; exit 2 ;;
  esac
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for source in "$content"/LevelSources/*.level; do
  scene=$(basename "$source" .level)
  panel="" speaker="" line=0
  while read -r key rest; do
    case "$key" in
      dialogue | tuto)
        read -r panel speaker _ <<< "$rest"
        line=0
        ;;
      say)
        line=$((line + 1))
        read -r voice pitch speed <<< "$(voice_of "$speaker")"
        mkdir -p "$content/Voices/$scene"
        espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$work/line.wav" "$rest"
        sox -q -R "$work/line.wav" -r 22050 -c 1 "$work/clip.wav" norm -3
        oggenc -Q -s 1 -q 3 -o "$content/Voices/$scene/${panel}_$line.ogg" "$work/clip.wav"
        ;;
    esac
  done < <(sed 's/#.*//' "$source")
done
