#pragma once
// Where the audio model's changes go to be heard: the windowed front end implements it on its
// mixer. The model keeps state and timing itself, so a sink never reports back; headless runs
// have none.

namespace engine {

class AudioClip;
class AudioSource;

class AudioSink {
 public:
  virtual ~AudioSink() = default;

  // The source starts its clip at source.Time(), with its volume, pitch and loop flag.
  virtual void Play(const AudioSource& source) = 0;
  // The source's clip and its one-shots fall silent.
  virtual void Stop(const AudioSource& source) = 0;
  // The clip plays once over whatever the source plays, at source volume x volumeScale.
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
  // Volume, pitch or loop flag of a playing source changed.
  virtual void Changed(const AudioSource& source) = 0;
  virtual void MasterVolumeChanged(float volume) = 0;
};

}  // namespace engine
