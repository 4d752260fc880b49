#pragma once
// The audio model heard through SDL2_mixer: each source's clip and one-shots on mixer channels,
// WAV and OGG files decoded on first play and kept, the master volume on the mixer's. A clip or
// one-shot longer than StreamAbove (music) is not decoded whole: it streams from its file as it plays, on
// the mixer's one music stream, so it starts at once and keeps a few kilobytes instead of
// megabytes; while that stream is taken, another long clip is decoded as a short one is. A sound
// that cannot be decoded is logged once and a short soft blip plays in its place.
//
// SDL2_mixer has no pitch: sources play at their recorded speed whatever their pitch. Turning
// Loop off lets the clip finish its pass; turning it on takes effect at the next Play.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_sink.h"
#include "platform/resources.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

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
  // Whether the source's clip or one of its one-shots sounds from the music stream (for tests).
  [[nodiscard]] bool Streaming(const AudioSource& source) const;
  // Seconds spent reading and decoding sounds so far (for --stats).
  [[nodiscard]] double LoadSeconds() const { return _loadSeconds; }

  static constexpr float StreamAbove = 8.0f;  // seconds

 private:
  struct Sound {
    Mix_Chunk* Chunk = nullptr;
    bool StandIn = false;
  };
  // The clip heard from the music stream: its file's bytes stay while the decoder reads them.
  struct Stream {
    const AudioSource* Source = nullptr;
    std::string Bytes;
    Mix_Music* Music = nullptr;
    float Volume = 1;
    bool Looping = false;
    bool OneShot = false;  // else the source's own clip
  };
  struct Voice {
    int Clip = -1;
    Mix_Chunk* ClipChunk = nullptr;
    bool Looping = false;
    std::vector<std::pair<int, Mix_Chunk*>> OneShots;
  };

  [[nodiscard]] const Sound& SoundFor(std::string_view path);
  [[nodiscard]] Mix_Chunk* Decode(std::string_view path, std::string& why);
  // The file's bytes; nothing, with the reason in `why`.
  [[nodiscard]] std::optional<std::string> Read(std::string_view path, std::string& why) const;
  // Starts a long clip of the source (its own or a one-shot) on the music stream; false for a
  // short one or when the stream is taken or fails (then it is decoded).
  bool StartStream(const AudioSource& source, const AudioClip& clip, float volume, bool loop, bool oneShot);
  void StopStream();
  void SetStreamVolume() const;
  // A free channel playing `chunk`, or -1.
  static int Start(Mix_Chunk* chunk, bool loop, float volume);
  [[nodiscard]] static bool Sounding(int channel, const Mix_Chunk* chunk);

  const Resources& _resources;
  bool _audioStarted = false;
  std::map<std::string, Sound, std::less<>> _sounds;
  Mix_Chunk* _blip = nullptr;
  std::map<const AudioSource*, Voice> _voices;
  Stream _stream;
  float _masterVolume = 1;
  double _loadSeconds = 0;
};

}  // namespace engine::sdl
