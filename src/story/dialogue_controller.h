#pragma once
// The owner of a scene's dialogue panels (panel_chains.h); skipping the current chain closes
// all its panels at once, applies what they would have done, and opens the start gate.

#include "story/dialogue_configiguration.h"
#include "story/panel_chains.h"

namespace padvinder {

class DialogueBehavior;

class DialogueController : public PanelChains<DialogueConfigiguration, DialogueBehavior> {
 public:
  void SkipCurrentDialogue() override;
};

}  // namespace padvinder
