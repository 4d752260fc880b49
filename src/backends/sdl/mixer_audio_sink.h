#pragma once
// The audio model heard through SDL2_mixer: each source's clip and one-shots on mixer channels,
// WAV and OGG files decoded once and kept, the master volume on the mixer's. A sound that cannot
// be decoded is logged once and a short soft blip plays in its place.
//
// SDL2_mixer has no pitch: sources play at their recorded speed whatever their pitch. Turning
// Loop off lets the clip finish its pass; turning it on takes effect at the next Play.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_sink.h"
#include "platform/resources.h"

struct Mix_Chunk;

namespace engine::sdl {

class MixerAudioSink final : public AudioSink {
 public:
  struct Token {
   private:
    friend class MixerAudioSink;
    Token() = default;
  };
  // The sink on the default audio device; nullptr, logged, when there is none.
  [[nodiscard]] static std::unique_ptr<MixerAudioSink> Open(const Resources& resources);
  MixerAudioSink(Token /*token*/, const Resources& resources) : _resources(resources) {}
  ~MixerAudioSink() override;
  MixerAudioSink(const MixerAudioSink&) = delete;
  MixerAudioSink& operator=(const MixerAudioSink&) = delete;

  void Play(const AudioSource& source) override;
  void Stop(const AudioSource& source) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
  void Changed(const AudioSource& source) override;
  void MasterVolumeChanged(float volume) override;

  // The mixer channel of the source's own clip while it sounds, else -1 (for tests).
  [[nodiscard]] int ClipChannel(const AudioSource& source) const;
  // How many of the source's one-shots still sound.
  [[nodiscard]] int OneShotsSounding(const AudioSource& source) const;

 private:
  struct Sound {
    Mix_Chunk* Chunk = nullptr;
    bool StandIn = false;
  };
  struct Voice {
    int Clip = -1;
    Mix_Chunk* ClipChunk = nullptr;
    bool Looping = false;
    std::vector<std::pair<int, Mix_Chunk*>> OneShots;
  };

  [[nodiscard]] const Sound& SoundFor(std::string_view path);
  [[nodiscard]] Mix_Chunk* Decode(std::string_view path, std::string& why) const;
  // A free channel playing `chunk`, or -1.
  static int Start(Mix_Chunk* chunk, bool loop, float volume);
  [[nodiscard]] static bool Sounding(int channel, const Mix_Chunk* chunk);

  const Resources& _resources;
  bool _audioStarted = false;
  std::map<std::string, Sound, std::less<>> _sounds;
  Mix_Chunk* _blip = nullptr;
  std::map<const AudioSource*, Voice> _voices;
};

}  // namespace engine::sdl
