#pragma once
// A sound as the audio model knows it: a name, a length and where its data is. Clips are loaded
// by resource path ("Sounds/Jump" finds Sounds/Jump.wav or Sounds/Jump.ogg); the length comes
// from the file's header, so headless runs keep exact timing without decoding any audio. Clip
// fields hold the resource path (asset_field.h).

#include <memory>
#include <string>
#include <string_view>

#include "platform/asset_field.h"

namespace engine {

class Resources;

class AudioClip {
 public:
  AudioClip(std::string name, std::string path, float length, int frequency = 0, int channels = 0)
      : _name(std::move(name)), _path(std::move(path)), _length(length), _frequency(frequency), _channels(channels) {}

  // A sound that cannot be loaded is logged and left silent: the scene plays without it.
  static constexpr bool Optional = true;

  // nullptr, with the reason in `error`, when no such sound exists or its header is unreadable.
  [[nodiscard]] static std::shared_ptr<const AudioClip> Load(Resources& resources, std::string_view path,
                                                             std::string* error = nullptr);

  // The file name without folder and extension, as clips are looked up by name.
  [[nodiscard]] const std::string& Name() const { return _name; }
  // The resource path it was loaded from: the front end's handle on the data.
  [[nodiscard]] const std::string& Path() const { return _path; }
  [[nodiscard]] float Length() const { return _length; }
  [[nodiscard]] int Frequency() const { return _frequency; }
  [[nodiscard]] int Channels() const { return _channels; }

 private:
  std::string _name;
  std::string _path;
  float _length;
  int _frequency;
  int _channels;
};

}  // namespace engine
