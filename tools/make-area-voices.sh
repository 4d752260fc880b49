#!/usr/bin/env bash
# Speaks the area scenes' dialogue lines (tools/speak-lines.sh): one clip a line, where the level
# compiler's area scenes name them (content/Voices/08_AreaSelect_<world>/<panel>_<n>.ogg). The
# lines come from the compiler (padvinder-level-compile area-lines), so the clips can be made
# before the scenes that refuse a missing clip. The clips are committed. CI does not run this.
#
#   tools/make-area-voices.sh COMPILER [content folder]   (default: content)
set -euo pipefail

compiler=${1:?usage: make-area-voices.sh PATH/TO/padvinder-level-compile [content folder]}
content=${2:-"$(dirname "$0")/../content"}
"$compiler" area-lines | bash "$(dirname "$0")/speak-lines.sh" "$content"
