#pragma once
// The audio facility of a world (world.Service<Audio>()): the master volume, the sink the front
// end hears through, and the clock of every playing source.
//
// Sound runs on real time: the time scale neither slows nor speeds it, as players expect of
// music under a pause menu. Each frame, in the Input phase, every playing source advances by the
// frame's real time (times its pitch); a source started in frame N therefore first advances in
// frame N + 1, and one that is not looping stops playing in the first frame at whose start its
// clip's length has passed.

#include <memory>
#include <vector>

#include "platform/audio_sink.h"

namespace engine {

class AudioSource;
class World;

class Audio {
 public:
  explicit Audio(World& world);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The listener's volume over every source, 0 to 1 (clamped).
  [[nodiscard]] float MasterVolume() const { return _masterVolume; }
  void SetMasterVolume(float volume);

  void SetSink(std::unique_ptr<AudioSink> sink);
  // The front end's sink, or nullptr when nothing is heard.
  [[nodiscard]] AudioSink* Sink() const { return _sink.get(); }

 private:
  friend class AudioSource;
  void Track(AudioSource& source);
  void Untrack(const AudioSource& source);
  void Advance();

  World& _world;
  std::unique_ptr<AudioSink> _sink;
  float _masterVolume = 1;
  std::vector<AudioSource*> _playing;  // sources leave in OnDisable, before they go
  int _hook = 0;
};

}  // namespace engine
