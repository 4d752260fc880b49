#pragma once
// The dialogue canvas of a level scene: the dialogue controller and the tutorial's dialogue
// manager that own the level's panels with their chains, the skip button, and one panel per
// dialogue or tutorial panel of the source, each on the Tuto actionable that opens it (the first
// of a chain under its info point's identifier).

#include "level-compiler/level_model.h"
#include "level-compiler/template_library.h"
#include "platform/json.h"

namespace padvinder::level_compiler {

class SceneDialogues {
 public:
  // The canvas's root object name, which the game controller references.
  static constexpr const char* CanvasName = "DialogueCanvas";
  // The first-time hints' overlay.
  static constexpr const char* HintTemplate = "Templates/Hint";

  // The scene root of the canvas, or null when the level has no dialogues. Throws
  // std::runtime_error when a panel template is missing, SourceError when a line has no voice
  // clip.
  [[nodiscard]] static engine::Json Build(const LevelModel& model, TemplateLibrary& templates);
  // What the game controller of the level needs of them: the canvas's controller, the hints'
  // template (when the level shows them).
  [[nodiscard]] static engine::Json ControllerFields(const LevelModel& model);
};

}  // namespace padvinder::level_compiler
