#pragma once
// A timeline: tracks of keys over time that a timeline player (timeline_player.h) plays against
// the scene's objects. Timelines are JSON files under content/Animation, named by resource path
// ("Animation/01_Orion_01"):
//
//   {"duration": 6,                                  // optional: else the last key or range end
//    "tracks": [
//      {"name": "Rise", "type": "transform", "target": "Level/Door", "child": "Leaf",
//       "curve": "ease",                             // "ease" (default), "linear" or "hermite"
//       "keys": [{"time": 0, "position": [0, 0, 0], "rotation": [0, 90, 0]}, ...]},
//      {"name": "Show", "type": "activation", "target": "Boss", "ranges": [[1, 4.5]]},
//      {"name": "Run", "type": "animator", "target": "Boss",
//       "keys": [{"time": 1, "trigger": "Fly"}, {"time": 2, "float": "Speed", "value": 3},
//                {"time": 3, "bool": "Happy", "value": true}]},
//      {"name": "Boom", "type": "audio", "target": "Boss", "keys": [{"time": 2, "clip": "Sounds/Boom"}]},
//      {"name": "Cue", "type": "signal", "target": "Boss", "keys": [{"time": 2.5, "name": "Wave"}]},
//      {"name": "Shots", "type": "camera", "target": "Main Camera",
//       "shots": [{"start": 0, "end": 3, "camera": "CameraV1", "blend": 0}, ...]}]}
//
// Targets are object paths from a scene root. The loader is strict: an unknown key, a value of
// the wrong kind, a time or blend below 0, a missing sound, all refuse the file with a message
// naming the file and the track.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {

class AudioClip;
class Resources;

enum class TimelineTrackKind { Transform, Activation, Animator, Audio, Signal, Camera };
enum class TimelineCurve { Ease, Linear, Hermite };

struct TimelineTransformKey {
  float Time = 0;
  std::optional<Vector3> Position;     // local position
  std::optional<Quaternion> Rotation;  // local rotation
};

struct TimelineAnimatorKey {
  enum class Kind { Trigger, Float, Int, Bool };
  float Time = 0;
  Kind ParameterKind = Kind::Trigger;
  std::string Parameter;
  float Value = 0;  // bools: 0 or 1
};

struct TimelineAudioKey {
  float Time = 0;
  std::shared_ptr<const AudioClip> Clip;
};

struct TimelineSignalKey {
  float Time = 0;
  std::string Name;
};

struct TimelineShot {
  float Start = 0, End = 0;
  std::string Camera;  // object path of the virtual camera
  float Blend = 0;     // seconds of ease in from the camera before
};

struct TimelineTrack {
  // As messages name it: "track 2 'Rise'".
  std::string Name;
  TimelineTrackKind Kind = TimelineTrackKind::Transform;
  std::string Target;
  std::string Child;  // transform tracks: a child path below the target, or empty
  TimelineCurve Curve = TimelineCurve::Ease;
  std::vector<TimelineTransformKey> TransformKeys;
  std::vector<std::pair<float, float>> Ranges;  // activation: active from first to second
  std::vector<TimelineAnimatorKey> AnimatorKeys;
  std::vector<TimelineAudioKey> AudioKeys;
  std::vector<TimelineSignalKey> SignalKeys;
  std::vector<TimelineShot> Shots;

  // Transform tracks: the pose at `time` (the first or last key's outside them).
  [[nodiscard]] std::optional<Vector3> PositionAt(float time) const;
  [[nodiscard]] std::optional<Quaternion> RotationAt(float time) const;
  // Activation tracks.
  [[nodiscard]] bool ActiveAt(float time) const;
  // Camera tracks: the shot at `time`, or nullptr.
  [[nodiscard]] const TimelineShot* ShotAt(float time) const;
  // The latest time a key or range of the track reaches.
  [[nodiscard]] float End() const;
};

class TimelineAsset {
 public:
  TimelineAsset(std::string path, float duration, std::vector<TimelineTrack> tracks)
      : _path(std::move(path)), _duration(duration), _tracks(std::move(tracks)) {}

  // A level plays without its intro when the asset is missing or broken (the cause is logged).
  static constexpr bool Optional = true;

  // nullptr, with the reason (file and track) in `error`, when missing or malformed.
  [[nodiscard]] static std::shared_ptr<const TimelineAsset> Load(Resources& resources, std::string_view path,
                                                                 std::string* error = nullptr);

  [[nodiscard]] const std::string& Path() const { return _path; }
  [[nodiscard]] float Duration() const { return _duration; }
  [[nodiscard]] const std::vector<TimelineTrack>& Tracks() const { return _tracks; }

 private:
  std::string _path;
  float _duration;
  std::vector<TimelineTrack> _tracks;
};

}  // namespace engine
