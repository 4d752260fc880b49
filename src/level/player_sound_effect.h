#pragma once
// The avatar's sounds: on top of every agent's, a pickup and the orb of its collect animation.

#include "level/sound_effect.h"

namespace padvinder {

class PlayerSoundEffect final : public SoundEffect {
 public:
  void PlayCollectiblePick() override;
  void PlayCollectOrb();
};

}  // namespace padvinder
