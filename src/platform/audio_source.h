#pragma once
// A sound source on an object: one clip of its own (play, loop, stop) and any number of one-shots
// on top. Timing follows the Audio facility (audio.h): real time, advanced once a frame.

#include <memory>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/component.h"
#include "platform/fields.h"

namespace engine {

class Audio;
class ComponentRegistry;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> Clip;
  // Plays the clip each time the source becomes active and enabled.
  bool PlayOnAwake = true;

  void Fields(FieldVisitor& f) override {
    f("Clip", Clip);
    f("Volume", _volume);
    f("Pitch", _pitch);
    f("Loop", _loop);
    f("PlayOnAwake", PlayOnAwake);
  }

  // Starts Clip from the beginning (cutting what the clip was playing; one-shots go on). Nothing
  // without a clip; on an inactive or disabled source a warning and nothing.
  void Play();
  // Plays `clip` once over the rest, leaving Clip as it is.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Silences the clip and the one-shots.
  void Stop();
  // The clip or a one-shot is sounding.
  [[nodiscard]] bool IsPlaying() const { return _clipPlaying || !_oneShots.empty(); }
  // Seconds into the clip.
  [[nodiscard]] float Time() const { return static_cast<float>(_time); }

  [[nodiscard]] float Volume() const { return _volume; }
  void SetVolume(float volume);  // clamped to 0-1
  [[nodiscard]] float Pitch() const { return _pitch; }
  void SetPitch(float pitch);  // not below 0
  [[nodiscard]] bool Loop() const { return _loop; }
  void SetLoop(bool loop);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  struct OneShot {
    std::shared_ptr<const AudioClip> Clip;
    double Remaining;
  };

  // Moves the clocks on by `seconds` of real time; false once nothing sounds any more.
  bool Advance(float seconds);
  // Warns when the source cannot sound.
  [[nodiscard]] bool CanPlay() const;
  void Changed();
  [[nodiscard]] Audio& Facility() const;

  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  bool _clipPlaying = false;
  double _time = 0;  // frame steps add up better in double
  std::vector<OneShot> _oneShots;
};

// The component types of this facility that scene files may name: "AudioSource".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
