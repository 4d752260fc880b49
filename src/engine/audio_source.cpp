/*
 * Keeps time for a source's main clip and its one-shots by counting frame time, without asking the
 * sink. Play and PlayOneShot enlist the source with Audio, which then calls Advance each frame
 * until nothing is left to play. Stop, which disabling also runs, ends the clip and the one-shots
 * together.
 */
#include "platform/audio_source.h"

#include <cmath>

#include "platform/audio.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/world.h"

namespace engine {

void AudioSource::Play() {
  if (Clip == nullptr || !CanPlay()) return;
  _clipPlaying = true;
  // Playing again while the clip still sounds restarts it from the beginning.
  _time = 0;
  Facility().Track(*this);
  if (AudioSink* sink = Facility().Sink()) sink->Play(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (clip == nullptr) {
    Log::Warning("[Audio] PlayOneShot without a clip: " + World::PathOf(GetGameObject()));
    return;
  }
  if (!CanPlay()) return;
  // The sink needs the clip before the next line moves it away; after that the length has to come
  // from the stored entry.
  if (AudioSink* sink = Facility().Sink()) sink->PlayOneShot(*this, *clip, volumeScale);
  _oneShots.push_back({std::move(clip), 0});
  _oneShots.back().Remaining = _oneShots.back().Clip->Length();
  Facility().Track(*this);
}

void AudioSource::Stop() {
  // Read before the state is cleared: an idle source has nothing to untrack and no sound for the
  // sink to stop.
  const bool was = IsPlaying();
  _clipPlaying = false;
  _time = 0;
  _oneShots.clear();
  if (!was) return;
  Facility().Untrack(*this);
  if (AudioSink* sink = Facility().Sink()) sink->Stop(*this);
}

void AudioSource::SetVolume(float volume) {
  _volume = Mathf::Clamp01(volume);
  Changed();
}

void AudioSource::SetPitch(float pitch) {
  // At pitch 0 the clock stands still, so a playing source stays tracked until it is stopped or
  // the pitch rises.
  _pitch = pitch < 0.0f ? 0.0f : pitch;
  Changed();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  Changed();
}

void AudioSource::OnEnable() {
  if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::Advance(float seconds) {
  // A hair short of the end counts as the end: the frame steps do not add up exactly.
  constexpr double Tolerance = 1e-6;
  // Pitch scales how much of the clip a frame uses up: 0.5 seconds at pitch 2 consumes 1 second.
  const double played = static_cast<double>(seconds) * _pitch;
  if (_clipPlaying) {
    const double length = Clip != nullptr ? Clip->Length() : 0.0;
    _time += played;
    if (_time >= length - Tolerance) {
      if (_loop && length > 0) {
        // The overshoot carries into the next round: 2.1 in a clip of length 2 becomes about 0.1.
        // Adding the tolerance makes a time just short of the end wrap to about zero too. A clip
        // of zero length ends instead, since fmod by zero gives NaN.
        _time = std::fmod(_time + Tolerance, length);
      } else {
        _clipPlaying = false;
        _time = 0;
      }
    }
  }
  for (OneShot& shot : _oneShots) shot.Remaining -= played;
  std::erase_if(_oneShots, [](const OneShot& shot) { return shot.Remaining <= Tolerance; });
  return IsPlaying();
}

bool AudioSource::CanPlay() const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("[Audio] Can not play a disabled audio source: " + World::PathOf(GetGameObject()));
  return false;
}

void AudioSource::Changed() {
  if (!IsPlaying()) return;
  if (AudioSink* sink = Facility().Sink()) sink->Changed(*this);
}

Audio& AudioSource::Facility() const { return GetWorld().Service<Audio>(); }

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>("AudioSource"); }

}  // namespace engine
