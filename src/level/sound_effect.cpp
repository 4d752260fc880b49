/*
 * Keeps an object's clips in a table by name and plays them through one audio source. Awake fills
 * the table, so sounds asked for by name depend on it having run. Named sounds and footsteps share
 * the source at different volumes, which is why each path sets its volume just before playing.
 * Footsteps bypass the table and draw at random from their own list.
 */
#include "level/sound_effect.h"

#include <string>
#include <utility>

#include "platform/audio_source.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder {

void SoundEffect::Fields(engine::FieldVisitor& f) {
  f("AudioSource", AudioSource);
  f("_audioClips", _audioClips);
  f("_footSteps", _footSteps);
}

void SoundEffect::Awake() {
  // A source assigned through the fields wins over the one found on the object.
  if (AudioSource == nullptr) AudioSource = GetComponent<engine::AudioSource>();
  Sounds.clear();
  for (const Clip& clip : _audioClips) {
    if (clip == nullptr) continue;
    // A name listed twice keeps its first clip rather than stopping the object.
    if (!Sounds.emplace(clip->Name(), clip).second) {
      engine::Log::Warning("[Sound] " + clip->Name() + " is listed twice on " + GetGameObject().Name());
    }
  }
}

void SoundEffect::PlayTeleportDeparture() { PlayIfPresent("TeleportDeparture"); }

void SoundEffect::PlayTeleportArrival() { PlayIfPresent("TeleportArrival"); }

void SoundEffect::PlayJump() { PlayIfPresent("Jump"); }

void SoundEffect::PlayBoost() {
  // Checked up front so that no sequence starts for an object without this clip; PlaySound looks
  // the name up again after the delay.
  if (Sounds.contains("Boost")) StartSequence(PlaySoundDelay("Boost", BoostDelay));
}

void SoundEffect::PlayFootStep() {
  const Clip step = RandomClip(_footSteps);
  if (step == nullptr || AudioSource == nullptr) return;
  AudioSource->SetVolume(FootStepVolume);
  PlayClip(step);
}

bool SoundEffect::OnAnimationEvent(std::string_view name) {
  if (name != "PlayFootStep") return false;
  PlayFootStep();
  return true;
}

void SoundEffect::PlaySound(std::string_view soundName) {
  const auto found = Sounds.find(soundName);
  if (found == Sounds.end()) {
    engine::Log::Info("[Sound] " + std::string(soundName) + " doesn't exist");
    return;
  }
  if (AudioSource == nullptr) return;
  AudioSource->SetVolume(Volume);
  PlayClip(found->second);
}

// The name is taken by value because the sequence outlives the call that starts it, and a view
// could dangle during the wait.
engine::Sequence SoundEffect::PlaySoundDelay(std::string soundName, double delay) {
  co_await engine::WaitForSeconds{delay};
  PlaySound(soundName);
}

// For sounds an object may lack: the check avoids the log line PlaySound writes for an unknown
// name.
void SoundEffect::PlayIfPresent(std::string_view soundName) {
  if (Sounds.contains(soundName)) PlaySound(soundName);
}

void SoundEffect::PlayClip(const Clip& clip) {
  if (AudioSource == nullptr || clip == nullptr) return;
  AudioSource->Clip = clip;
  AudioSource->Play();
}

SoundEffect::Clip SoundEffect::RandomClip(const std::vector<Clip>& clips) const {
  if (clips.empty()) return nullptr;
  // The index relies on Range leaving out its upper bound: three clips give 0, 1 or 2.
  return clips[static_cast<std::size_t>(GetWorld().Random().Range(0, static_cast<int>(clips.size())))];
}

}  // namespace padvinder
