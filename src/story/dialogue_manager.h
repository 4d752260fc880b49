#pragma once
// The owner of a scene's tutorial panels (panel_chains.h), with the audio source on its object
// that plays their voice clips; skipping the current chain closes all its panels at once.

#include "platform/audio_source.h"
#include "story/dialogue_config.h"
#include "story/panel_chains.h"
#include "story/tuto_dialogue_manager.h"

namespace padvinder {

class TutoBehavior;

class DialogueManager final : public PanelChains<DialogueConfig, TutoBehavior>, public TutoDialogueManager {
 public:
  void SkipCurrentDialogue() override;

  [[nodiscard]] bool TapsMayPass() const override { return CanBePass; }
  [[nodiscard]] engine::AudioSource* Source() const override { return GetComponent<engine::AudioSource>(); }
};

}  // namespace padvinder
