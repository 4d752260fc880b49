#pragma once
// The level's dialogues as the game controller reads them at creation: whether the start dialogue
// may be skipped, the skip button, and the tutorial's dialogue configurations.

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace padvinder {

class TargetPosition;

class DialogueController : public engine::Component {
 public:
  struct Dialogue {
    // Opens by itself when its configuration starts.
    bool AutoStart = false;
  };
  struct DialogueConfiguration {
    std::vector<Dialogue> Dialogues;
  };

  // The level was played before, so the start dialogue may be skipped.
  bool CanShowSkipButton = false;
  // The button that skips the start dialogue; slid into view when skipping is allowed.
  engine::Ref<TargetPosition> SkipDialogueButton;
  // The tutorial's dialogue configurations, in order.
  std::vector<DialogueConfiguration> Tuto;

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace padvinder
