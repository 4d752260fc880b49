#pragma once
// The sounds a character plays on its own sound source, found by clip name: teleports, jumps,
// boosts and footsteps for every agent; the player, enemy and drone sound players add their own.
// One source per object, so a new sound cuts the one before. Footsteps come from the animation
// event "PlayFootStep" of the character's walking states.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "agents/agent_sounds.h"
#include "platform/animation_event_receiver.h"
#include "platform/audio_clip.h"
#include "platform/sequence.h"

namespace padvinder {

class SoundEffect : public AgentSounds, public engine::AnimationEventReceiver {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static constexpr float Volume = 0.7f;
  static constexpr float FootStepVolume = 0.45f;
  static constexpr double BoostDelay = 0.4;

  // The object's sound source; its own one when not set.
  engine::AudioSource* AudioSource = nullptr;
  // The named sounds, each name once.
  std::vector<Clip> _audioClips;
  // Footstep variants, one picked at random per step.
  std::vector<Clip> _footSteps;
  // _audioClips by name, made at creation.
  std::map<std::string, Clip, std::less<>> Sounds;

  void PlayTeleportDeparture() override;
  void PlayTeleportArrival() override;
  void PlayJump() override;
  void PlayBoost() override;
  void PlayFootStep();
  [[nodiscard]] engine::AudioSource* Source() const override { return AudioSource; }
  // "PlayFootStep".
  bool OnAnimationEvent(std::string_view name) override;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;

  // Plays a named clip; a name not in Sounds is logged and changes nothing.
  void PlaySound(std::string_view soundName);
  engine::Sequence PlaySoundDelay(std::string soundName, double delay);
  // Plays a named clip only if the object has it.
  void PlayIfPresent(std::string_view soundName);
  // Makes `clip` the source's clip and plays it.
  void PlayClip(const Clip& clip);
  // One of `clips` at random; nullptr when there are none.
  [[nodiscard]] Clip RandomClip(const std::vector<Clip>& clips) const;
};

}  // namespace padvinder
