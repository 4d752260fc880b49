#!/usr/bin/env bash
# Speaks the main menu's introduction dialogues in Dutch with espeak-ng, with the speakers' voices
# of make-voices.sh (which reads the level sources only): one Ogg Vorbis clip a line, named as the
# scene's dialogue panels name them (content/Voices/Menu/<panel>_<n>.ogg). Deterministic (fixed
# stream serial); the clips are committed. CI does not run this.
#
#   tools/make-menu-voices.sh [content folder]   (default: content)
set -euo pipefail

content=${1:-"$(dirname "$0")/../content"}
scene="$content/Scenes/MainMenu.json"
for tool in espeak-ng sox oggenc python3; do
  command -v "$tool" > /dev/null || { echo "make-menu-voices: '$tool' is missing (apt-get install espeak-ng sox vorbis-tools)" >&2; exit 2; }
done

# The speakers' voices (voice_of SPEAKER: voice, pitch, words a minute), taken from make-voices.sh.
eval "$(sed -n '/^voice_of() {/,/^}/p' "$(dirname "$0")/make-voices.sh")"

# One line per spoken sentence: the clip's resource path, the speaker, the text.
lines() {
  python3 - "$1" <<'PY'
import json, sys
def walk(o):
    for c in o.get("components", []):
        if c.get("type") == "DialogueBehavior":
            for line in c.get("Dialogue", []):
                print(line["Sound"] + "\t" + c.get("Character", "Player") + "\t" + line["TextToDisplay"])
    for child in o.get("children", []):
        walk(child)
for root in json.load(open(sys.argv[1], encoding="utf-8"))["objects"]:
    walk(root)
PY
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
while IFS=$'\t' read -r sound speaker text; do
  read -r voice pitch speed <<< "$(voice_of "$speaker")"
  mkdir -p "$(dirname "$content/$sound")"
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$work/line.wav" "$text"
  sox -q -R "$work/line.wav" -r 22050 -c 1 "$work/clip.wav" norm -3
  oggenc -Q -s 1 -q 3 -o "$content/$sound.ogg" "$work/clip.wav"
done < <(lines "$scene")
