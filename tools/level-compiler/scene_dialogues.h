#pragma once
// The dialogue canvas of a level scene: the controller that owns the level's panels with their
// chains, the skip button, and one panel per dialogue of the source, each on the Tuto
// actionable that opens it (the first of a chain under its info point's identifier).

#include "level-compiler/level_model.h"
#include "level-compiler/template_library.h"
#include "platform/json.h"

namespace padvinder::level_compiler {

class SceneDialogues {
 public:
  // The canvas's root object name, which the game controller references.
  static constexpr const char* CanvasName = "DialogueCanvas";

  // The scene root of the canvas, or null when the level has no dialogues. Throws
  // std::runtime_error when the panel template is missing.
  [[nodiscard]] static engine::Json Build(const LevelModel& model, TemplateLibrary& templates);
};

}  // namespace padvinder::level_compiler
