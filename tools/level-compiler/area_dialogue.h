#pragma once
// The first-visit dialogue of Tisti's area scene: its panels and lines, as the dialogue canvas
// of the level scenes is made from a level's, and the lines with the voice clips they need
// (Voices/08_AreaSelect_Tisti/<panel>_<n>.ogg, spoken by tools/make-area-voices.sh).

#include <filesystem>
#include <string>
#include <vector>

#include "level-compiler/level_model.h"

namespace padvinder::level_compiler {

class AreaDialogue {
 public:
  struct Line {
    std::string Voice;
    std::string Speaker;
    std::string Text;
  };

  // The dialogues of the area scene of `world` (none but Tisti's), as a model the dialogue
  // canvas is built from.
  [[nodiscard]] static LevelModel Model(const std::string& world, const std::filesystem::path& content);
  // Every line of every area scene with its clip's resource path.
  [[nodiscard]] static std::vector<Line> Lines();
};

}  // namespace padvinder::level_compiler
