#pragma once
// The sounds an agent plays on its own object. The character's sound component is this; it
// comes after the agents and the characters, so they know it only as this. Sounds only one kind
// of character has do nothing on the others.

#include "platform/audio_source.h"
#include "platform/component.h"

namespace padvinder {

class AgentSounds : public engine::Component {
 public:
  virtual void PlayTeleportDeparture() = 0;
  virtual void PlayTeleportArrival() = 0;
  virtual void PlayJump() = 0;
  virtual void PlayBoost() = 0;
  // The avatar's.
  virtual void PlayCollectiblePick() {}
  // An enemy's: it has seen the avatar.
  virtual void SeePlayer() {}
  // The drone's: an idle chirp (which first asks for the player's progress), a cheer after a
  // right action, a grumble after a wrong one, and the alarm when an enemy starts a chase.
  virtual void PlayIdle() {}
  virtual void PlayPositive() {}
  virtual void PlayNegative() {}
  virtual void PlayAlarm() {}
  // The source the sounds play on; the boost loops it and fades it out.
  [[nodiscard]] virtual engine::AudioSource* Source() const = 0;
};

}  // namespace padvinder
