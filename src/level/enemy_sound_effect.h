#pragma once
// An enemy's sounds: on top of every agent's, the call when it sees the avatar.

#include "level/sound_effect.h"

namespace padvinder {

class EnemySoundEffect final : public SoundEffect {
 public:
  void SeePlayer() override;
};

}  // namespace padvinder
