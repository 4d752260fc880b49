#pragma once
// The sounds an agent plays on its own object. The character's sound component is this; it
// comes after the agents, so they know it only as this.

#include "platform/audio_source.h"
#include "platform/component.h"

namespace padvinder {

class AgentSounds : public engine::Component {
 public:
  virtual void PlayTeleportDeparture() = 0;
  virtual void PlayTeleportArrival() = 0;
  virtual void PlayJump() = 0;
  virtual void PlayBoost() = 0;
  // Only the avatar's sound component has this sound.
  virtual void PlayCollectiblePick() {}
  // The source the sounds play on; the boost loops it and fades it out.
  [[nodiscard]] virtual engine::AudioSource* Source() const = 0;
};

}  // namespace padvinder
