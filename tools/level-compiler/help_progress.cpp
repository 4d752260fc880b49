/*
 * Tracks which help steps are done, with one flag per step at the same index.
 */
#include "level-compiler/help_progress.h"

#include <algorithm>

namespace padvinder::level_compiler {

void HelpProgress::Refresh(ID id, bool state) {
  for (std::size_t i = 0; i < _steps.size(); ++i) {
    if (_steps[i].Id != id) continue;
    if (state != _steps[i].Enabled) {
      // Only this step is cleared; later steps under other identifiers keep their flags.
      _complete[i] = false;
      continue;
    }
    if (!std::all_of(_complete.begin(), _complete.begin() + static_cast<std::ptrdiff_t>(i), [](bool c) { return c; })) {
      return;
    }
    // Set before the loop goes on, so a later step under the same identifier can complete in the
    // same call.
    _complete[i] = true;
  }
}

bool HelpProgress::Check(ID id) const {
  for (std::size_t i = 0; i < _steps.size(); ++i) {
    if (_steps[i].Id == id) return _complete[i];
  }
  return false;
}

const HelpEntry* HelpProgress::FirstIncomplete() const {
  for (std::size_t i = 0; i < _steps.size(); ++i) {
    if (!_complete[i]) return &_steps[i];
  }
  return nullptr;
}

}  // namespace padvinder::level_compiler
