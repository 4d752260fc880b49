/*
 * Keeps the list of sounding sources and moves their clocks on in the Input phase of each frame,
 * with or without a sink. The sink is the optional output and is told of the master volume.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/audio_source.h"
#include "platform/math.h"
#include "platform/world.h"

namespace engine {

Audio::Audio(World& world) : _world(world) {
  _hook = world.AddFrameHook(FramePhase::Input, [this] { Advance(); });
}

Audio::~Audio() { _world.RemoveFrameHook(_hook); }

void Audio::SetMasterVolume(float volume) {
  _masterVolume = Mathf::Clamp01(volume);
  if (_sink) _sink->MasterVolumeChanged(_masterVolume);
}

void Audio::SetSink(std::unique_ptr<AudioSink> sink) {
  _sink = std::move(sink);
  // A new sink has seen no earlier volume change, so it gets the current value at once.
  if (_sink) _sink->MasterVolumeChanged(_masterVolume);
}

void Audio::Track(AudioSource& source) {
  // A source listed twice would have its clock advanced twice per frame.
  if (std::find(_playing.begin(), _playing.end(), &source) == _playing.end()) _playing.push_back(&source);
}

void Audio::Untrack(const AudioSource& source) { std::erase(_playing, &source); }

void Audio::Advance() {
  const float seconds = _world.Time().UnscaledDeltaTime();
  // A source drops out once its Advance returns false. Advance must not call Untrack, which would
  // change the list during this pass.
  std::erase_if(_playing, [seconds](AudioSource* source) { return !source->Advance(seconds); });
}

}  // namespace engine
