#!/usr/bin/env bash
# Speaks the main menu's introduction dialogues (tools/speak-lines.sh; make-voices.sh reads the
# level sources only): one clip a line, named as the scene's dialogue panels name them
# (content/Voices/Menu/<panel>_<n>.ogg). The clips are committed. CI does not run this.
#
#   tools/make-menu-voices.sh [content folder]   (default: content)
set -euo pipefail

content=${1:-"$(dirname "$0")/../content"}
scene="$content/Scenes/MainMenu.json"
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

lines "$scene" | bash "$(dirname "$0")/speak-lines.sh" "$content"
