#pragma once
// The owner of a scene's tutorial panels as the text animators below it see it: it may let the
// player tap through texts, and it plays the panels' voices. The tutorial dialogue manager
// implements this beside its own base, and the animator finds it with GetComponentInParent.

#include "platform/audio_source.h"

namespace padvinder {

class TutoDialogueManager {
 public:
  virtual ~TutoDialogueManager() = default;

  // Taps may skip through texts even while a text refuses them.
  [[nodiscard]] virtual bool TapsMayPass() const = 0;
  // The source the voice clips play on; nullptr when there is none.
  [[nodiscard]] virtual engine::AudioSource* Source() const = 0;
};

}  // namespace padvinder
