#pragma once
// The help steps' progress as the game keeps it: a step completes when its object reaches the
// step's state while every step before it is complete, and undoes when the object goes back.

#include <vector>

#include "level-compiler/level_model.h"

namespace padvinder::level_compiler {

class HelpProgress {
 public:
  explicit HelpProgress(const std::vector<HelpEntry>& steps) : _steps(steps), _complete(steps.size(), false) {}

  // Something under `id` was switched to `state`.
  void Refresh(ID id, bool state);
  // The first step tied to `id` is complete (false when there is none).
  [[nodiscard]] bool Check(ID id) const;
  // The first step not complete, or nullptr.
  [[nodiscard]] const HelpEntry* FirstIncomplete() const;

 private:
  const std::vector<HelpEntry>& _steps;
  std::vector<bool> _complete;
};

}  // namespace padvinder::level_compiler
