#pragma once
// The avatar's sounds: on top of every agent's, a pickup and the orb of its collect animation
// (the animation event "PlayCollectOrb").

#include "level/sound_effect.h"

namespace padvinder {

class PlayerSoundEffect final : public SoundEffect {
 public:
  void PlayCollectiblePick() override;
  void PlayCollectOrb();
  // "PlayCollectOrb", and every agent's.
  bool OnAnimationEvent(std::string_view name) override;
};

}  // namespace padvinder
