/*
 * Loads a timeline from JSON and answers what its tracks hold at a given time. Load checks the top
 * level and calls ReadTrack for each entry, which picks a reader by track type to fill the
 * matching list. The small helpers throw TimelineError at the first fault, and Load turns that
 * into a message and a null result, so no half-read timeline gets out. The sampling methods change
 * nothing; those for position and rotation count on transform keys in time order, which loading
 * enforces.
 */
#include "platform/timeline_asset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio_clip.h"
#include "platform/json.h"
#include "platform/resources.h"

namespace engine {

namespace {

// A fault in the file; the loader adds the file and the track.
class TimelineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Refuses a misspelt key instead of ignoring it. It also proves that `j` is an object, which the
// lookups by key that follow in the callers depend on.
void OnlyKeys(const Json& j, std::initializer_list<std::string_view> allowed, std::string_view what) {
  if (!j.is_object()) throw TimelineError(std::string(what) + " must be an object");
  for (const auto& [key, value] : j.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      throw TimelineError(std::string(what) + ": unknown key '" + key + "'");
    }
  }
}

// The result refers into `j` and is valid only as long as that document is.
const Json& Required(const Json& j, const char* key, std::string_view what) {
  const auto it = j.find(key);
  if (it == j.end()) throw TimelineError(std::string(what) + ": '" + key + "' is missing");
  return *it;
}

float Number(const Json& j, std::string_view what) {
  if (!j.is_number()) throw TimelineError(std::string(what) + " must be a number");
  const auto value = j.get<float>();
  // Checked after the conversion: 1e40 is a fine double but too large for a float.
  if (!std::isfinite(value)) throw TimelineError(std::string(what) + " must be a finite number");
  return value;
}

float Time(const Json& j, const char* key, std::string_view what) {
  const float t = Number(Required(j, key, what), std::string(what) + " '" + key + "'");
  if (t < 0) throw TimelineError(std::string(what) + ": '" + key + "' must be 0 or more");
  return t;
}

std::string Text(const Json& j, std::string_view what) {
  if (!j.is_string()) throw TimelineError(std::string(what) + " must be a string");
  return j.get<std::string>();
}

Vector3 Vector(const Json& j, std::string_view what) {
  if (!j.is_array() || j.size() != 3) throw TimelineError(std::string(what) + " must be [x, y, z]");
  return {Number(j[0], what), Number(j[1], what), Number(j[2], what)};
}

// An empty list passes. The track then has no entries and adds nothing to the duration.
const Json& List(const Json& j, const char* key, std::string_view what) {
  const Json& list = Required(j, key, what);
  if (!list.is_array()) throw TimelineError(std::string(what) + ": '" + key + "' must be a list");
  return list;
}

std::string KeyName(std::size_t i) { return "key " + std::to_string(i); }

// The whole name must match, case included: "Audio" is unknown.
TimelineTrackKind KindOf(const std::string& name) {
  static constexpr std::pair<std::string_view, TimelineTrackKind> kinds[] = {
      {"transform", TimelineTrackKind::Transform}, {"activation", TimelineTrackKind::Activation},
      {"animator", TimelineTrackKind::Animator},   {"audio", TimelineTrackKind::Audio},
      {"signal", TimelineTrackKind::Signal},       {"camera", TimelineTrackKind::Camera}};
  for (const auto& [text, kind] : kinds) {
    if (name == text) return kind;
  }
  throw TimelineError("unknown track type '" + name + "'");
}

TimelineCurve CurveOf(const std::string& name) {
  if (name == "ease") return TimelineCurve::Ease;
  if (name == "linear") return TimelineCurve::Linear;
  if (name == "hermite") return TimelineCurve::Hermite;
  throw TimelineError("unknown curve '" + name + "' (ease, linear or hermite)");
}

// A key may hold a position, a rotation, both or neither. What it leaves out stays empty, and
// sampling passes over that key for that value.
void ReadTransformKeys(TimelineTrack& track, const Json& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string what = KeyName(i);
    OnlyKeys(keys[i], {"time", "position", "rotation"}, what);
    TimelineTransformKey key{Time(keys[i], "time", what), std::nullopt, std::nullopt};
    if (keys[i].contains("position")) key.Position = Vector(keys[i]["position"], what + " position");
    if (keys[i].contains("rotation")) key.Rotation = Quaternion::Euler(Vector(keys[i]["rotation"], what + " rotation"));
    // Around walks the keys in this order. Equal times are allowed and make a jump: with keys at
    // 1, 2, 2 and 3, time 2 already takes the second of the pair.
    if (!track.TransformKeys.empty() && key.Time < track.TransformKeys.back().Time) {
      throw TimelineError(what + ": keys must come in time order");
    }
    track.TransformKeys.push_back(key);
  }
}

// Keys stay in file order and their times may go back and forth; unlike transform keys, they are
// not checked for order.
void ReadAnimatorKeys(TimelineTrack& track, const Json& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string what = KeyName(i);
    OnlyKeys(keys[i], {"time", "trigger", "float", "int", "bool", "value"}, what);
    TimelineAnimatorKey key;
    key.Time = Time(keys[i], "time", what);
    int kinds = 0;
    for (const auto& [name, kind] :
         {std::pair{"trigger", TimelineAnimatorKey::Kind::Trigger},
          std::pair{"float", TimelineAnimatorKey::Kind::Float}, std::pair{"int", TimelineAnimatorKey::Kind::Int},
          std::pair{"bool", TimelineAnimatorKey::Kind::Bool}}) {
      if (!keys[i].contains(name)) continue;
      ++kinds;
      key.ParameterKind = kind;
      key.Parameter = Text(keys[i][name], what + " " + name);
    }
    // The loop keeps the last kind it finds, so the count is what refuses a key that names two
    // parameters, or none.
    if (kinds != 1) throw TimelineError(what + ": needs one of 'trigger', 'float', 'int' or 'bool'");
    if (key.ParameterKind != TimelineAnimatorKey::Kind::Trigger) {
      const Json& value = Required(keys[i], "value", what);
      // All values are kept as a float, so true becomes 1 and false 0. The form is not tied to the
      // kind: a "bool" may be given as 1, and a "float" as true.
      key.Value = value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : Number(value, what + " value");
    }
    track.AnimatorKeys.push_back(key);
  }
}

void ReadAudioKeys(TimelineTrack& track, const Json& keys, Resources& resources) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string what = KeyName(i);
    OnlyKeys(keys[i], {"time", "clip"}, what);
    const std::string path = Text(Required(keys[i], "clip", what), what + " clip");
    std::string error;
    // Clips are loaded along with the timeline, so one that does not load fails the whole timeline
    // here and not during playback.
    auto clip = AudioClip::Load(resources, path, &error);
    if (clip == nullptr) throw TimelineError(what + ": " + error);
    track.AudioKeys.push_back({Time(keys[i], "time", what), std::move(clip)});
  }
}

void ReadSignalKeys(TimelineTrack& track, const Json& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string what = KeyName(i);
    OnlyKeys(keys[i], {"time", "name"}, what);
    track.SignalKeys.push_back({Time(keys[i], "time", what), Text(Required(keys[i], "name", what), what + " name")});
  }
}

void ReadRanges(TimelineTrack& track, const Json& ranges) {
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const std::string what = "range " + std::to_string(i);
    if (!ranges[i].is_array() || ranges[i].size() != 2) throw TimelineError(what + " must be [start, end]");
    const float start = Number(ranges[i][0], what), end = Number(ranges[i][1], what);
    // A range with start equal to end passes, but ActiveAt never finds it active, since the end is
    // excluded.
    if (start < 0 || end < start) throw TimelineError(what + ": needs 0 <= start <= end");
    track.Ranges.emplace_back(start, end);
  }
}

// Shots may overlap or leave gaps. ShotAt settles overlaps by list order, so that order must be
// kept. Without "blend", a shot keeps the default of its type.
void ReadShots(TimelineTrack& track, const Json& shots) {
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const std::string what = "shot " + std::to_string(i);
    OnlyKeys(shots[i], {"start", "end", "camera", "blend"}, what);
    TimelineShot shot;
    shot.Start = Time(shots[i], "start", what);
    shot.End = Time(shots[i], "end", what);
    if (shot.End < shot.Start) throw TimelineError(what + ": ends before it starts");
    shot.Camera = Text(Required(shots[i], "camera", what), what + " camera");
    if (shots[i].contains("blend")) {
      shot.Blend = Number(shots[i]["blend"], what + " blend");
      if (shot.Blend < 0) throw TimelineError(what + ": a blend time must be 0 or more");
    }
    track.Shots.push_back(shot);
  }
}

TimelineTrack ReadTrack(const Json& j, Resources& resources) {
  OnlyKeys(j, {"name", "type", "target", "child", "curve", "keys", "ranges", "shots"}, "the track");
  TimelineTrack track;
  track.Kind = KindOf(Text(Required(j, "type", "the track"), "'type'"));
  track.Target = Text(Required(j, "target", "the track"), "'target'");
  if (j.contains("child")) track.Child = Text(j["child"], "'child'");
  if (j.contains("curve")) track.Curve = CurveOf(Text(j["curve"], "'curve'"));
  // Throws when a key that belongs to one track type stands on another: "shots" on an audio track
  // is an error, not dropped unseen.
  const auto only = [&j](const char* key, TimelineTrackKind kind, TimelineTrackKind actual) {
    if (j.contains(key) && kind != actual)
      throw TimelineError(std::string("'") + key + "' does not belong to this type");
  };
  only("child", TimelineTrackKind::Transform, track.Kind);
  only("curve", TimelineTrackKind::Transform, track.Kind);
  only("ranges", TimelineTrackKind::Activation, track.Kind);
  only("shots", TimelineTrackKind::Camera, track.Kind);
  // Each type requires its own list: "ranges" for activation, "shots" for camera, "keys" for the
  // rest. List throws when it is absent.
  switch (track.Kind) {
    case TimelineTrackKind::Transform:
      ReadTransformKeys(track, List(j, "keys", "the track"));
      break;
    case TimelineTrackKind::Activation:
      ReadRanges(track, List(j, "ranges", "the track"));
      break;
    case TimelineTrackKind::Animator:
      ReadAnimatorKeys(track, List(j, "keys", "the track"));
      break;
    case TimelineTrackKind::Audio:
      ReadAudioKeys(track, List(j, "keys", "the track"), resources);
      break;
    case TimelineTrackKind::Signal:
      ReadSignalKeys(track, List(j, "keys", "the track"));
      break;
    case TimelineTrackKind::Camera:
      ReadShots(track, List(j, "shots", "the track"));
      break;
  }
  return track;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// The keys around `time` and the share of the way from the first to the second.
template <class Has>
bool Around(const std::vector<TimelineTransformKey>& keys, float time, Has has, std::size_t& a, std::size_t& b,
            float& t) {
  // Only keys that have the wanted value count. With positions at 0 and 2 and a rotation-only key
  // at 1, time 1 lies halfway between the outer two. `a` and `b` are still indexes into the full
  // `keys`.
  std::vector<std::size_t> with;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (has(keys[i])) with.push_back(i);
  }
  if (with.empty()) return false;
  // Up to the first key and from the last one on, that key's value holds: both indexes name it and
  // the share is 0.
  a = b = with.front();
  t = 0;
  if (time <= keys[with.front()].Time) return true;
  a = b = with.back();
  if (time >= keys[with.back()].Time) return true;
  for (std::size_t i = 0; i + 1 < with.size(); ++i) {
    const TimelineTransformKey& x = keys[with[i]];
    const TimelineTransformKey& y = keys[with[i + 1]];
    if (time < y.Time) {
      a = with[i];
      b = with[i + 1];
      // With keys in order, x.Time <= time < y.Time holds here, so the share runs from 0 up to,
      // but not including, 1. The test keeps the division from a zero span.
      t = y.Time > x.Time ? (time - x.Time) / (y.Time - x.Time) : 1.0f;
      return true;
    }
  }
  // Ordered keys leave only a NaN time to get here; `a` and `b` still name the last key.
  return true;
}

}  // namespace

std::optional<Vector3> TimelineTrack::PositionAt(float time) const {
  std::size_t a = 0, b = 0;
  float t = 0;
  // No position key at all gives no value, so the caller can tell that from a position of zero.
  if (!Around(
          TransformKeys, time, [](const TimelineTransformKey& k) { return k.Position.has_value(); }, a, b, t)) {
    return std::nullopt;
  }
  const Vector3 p0 = *TransformKeys[a].Position, p1 = *TransformKeys[b].Position;
  // Both indexes are equal outside the keyed time or with a single position key, where there is no
  // span to interpolate over.
  if (a == b) return p0;
  switch (Curve) {
    case TimelineCurve::Linear:
      return Vector3::LerpUnclamped(p0, p1, t);
    case TimelineCurve::Ease:
      return Vector3::LerpUnclamped(p0, p1, Smooth(t));
    case TimelineCurve::Hermite:
      break;
  }
  // Tangents through the neighbouring keys (Catmull-Rom), scaled to this span's length.
  const auto neighbour = [this](std::size_t i, int step) -> const TimelineTransformKey* {
    // The index is signed so that stepping below 0 ends the loop instead of wrapping. Keys without
    // a position are passed over, as in Around.
    for (auto j = static_cast<std::ptrdiff_t>(i) + step;
         j >= 0 && j < static_cast<std::ptrdiff_t>(TransformKeys.size()); j += step) {
      if (TransformKeys[static_cast<std::size_t>(j)].Position) return &TransformKeys[static_cast<std::size_t>(j)];
    }
    return nullptr;
  };
  const TimelineTransformKey* before = neighbour(a, -1);
  const TimelineTransformKey* after = neighbour(b, 1);
  const float span = TransformKeys[b].Time - TransformKeys[a].Time;
  const auto tangent = [span](const TimelineTransformKey* x, const TimelineTransformKey* y, Vector3 fallback) {
    if (x == nullptr || y == nullptr || !(y->Time > x->Time)) return fallback;
    // The slope between the outer keys times this span. With positions 0, 2 and 6 at times 0, 1
    // and 3, the tangent at time 1 for the span from 1 to 3 is (6 - 0) * (2 / 3) = 4.
    return (*y->Position - *x->Position) * (span / (y->Time - x->Time));
  };
  // On the first or last span a neighbour is absent; the span's own end stands in, and the tangent
  // becomes the straight step p1 - p0.
  const Vector3 m0 = tangent(before != nullptr ? before : &TransformKeys[a], &TransformKeys[b], p1 - p0);
  const Vector3 m1 = tangent(&TransformKeys[a], after != nullptr ? after : &TransformKeys[b], p1 - p0);
  const float t2 = t * t, t3 = t2 * t;
  // The cubic Hermite weights of p0, m0, p1 and m1. At t = 0 they are 1, 0, 0, 0 and at t = 1 they
  // are 0, 0, 1, 0, so the curve meets both keys exactly; halfway they are 0.5, 0.125, 0.5 and
  // -0.125.
  return p0 * (2 * t3 - 3 * t2 + 1) + m0 * (t3 - 2 * t2 + t) + p1 * (-2 * t3 + 3 * t2) + m1 * (t3 - t2);
}

std::optional<Quaternion> TimelineTrack::RotationAt(float time) const {
  std::size_t a = 0, b = 0;
  float t = 0;
  if (!Around(
          TransformKeys, time, [](const TimelineTransformKey& k) { return k.Rotation.has_value(); }, a, b, t)) {
    return std::nullopt;
  }
  // Tangents are for positions only: a Hermite track turns with the same easing as an Ease track.
  return Quaternion::Slerp(*TransformKeys[a].Rotation, *TransformKeys[b].Rotation,
                           Curve == TimelineCurve::Linear ? t : Smooth(t));
}

// The end is excluded: with ranges [0, 2] and [4, 6] the track is active at 0 and at 4, but not at
// 2 or 6.
bool TimelineTrack::ActiveAt(float time) const {
  return std::any_of(Ranges.begin(), Ranges.end(),
                     [time](const auto& r) { return time >= r.first && time < r.second; });
}

// Where shots overlap, the one listed first wins; in a gap the result is null. The pointer refers
// into Shots and lasts only as long as that list is unchanged.
const TimelineShot* TimelineTrack::ShotAt(float time) const {
  for (const TimelineShot& shot : Shots) {
    if (time >= shot.Start && time < shot.End) return &shot;
  }
  return nullptr;
}

// Audio counts by the start of its clip, not its length: a 5 s clip at time 2 puts the end at 2. A
// track without entries ends at 0.
float TimelineTrack::End() const {
  float end = 0;
  for (const auto& k : TransformKeys) end = std::max(end, k.Time);
  for (const auto& r : Ranges) end = std::max(end, r.second);
  for (const auto& k : AnimatorKeys) end = std::max(end, k.Time);
  for (const auto& k : AudioKeys) end = std::max(end, k.Time);
  for (const auto& k : SignalKeys) end = std::max(end, k.Time);
  for (const auto& s : Shots) end = std::max(end, s.End);
  return end;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(Resources& resources, std::string_view path,
                                                         std::string* error) {
  std::string why;
  const Json* json = resources.LoadJson(path, &why);
  const std::string file = resources.FileName(path);
  const auto fail = [&](const std::string& message) -> std::shared_ptr<const TimelineAsset> {
    if (error != nullptr) *error = message;
    return nullptr;
  };
  if (json == nullptr) return fail(why.empty() ? file + ": no such timeline" : why);
  std::vector<TimelineTrack> tracks;
  float duration = 0;
  try {
    OnlyKeys(*json, {"duration", "tracks"}, "the timeline");
    const Json& list = List(*json, "tracks", "the timeline");
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The name is put together before the track is read, so that a fault in it can be reported
      // as, say, "track 1 'Door'". Nothing has been checked yet, hence the tests on the entry's
      // type.
      std::string name = "track " + std::to_string(i);
      if (list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string()) {
        name += " '" + list[i]["name"].get<std::string>() + "'";
      }
      try {
        tracks.push_back(ReadTrack(list[i], resources));
        tracks.back().Name = name;
      } catch (const TimelineError& e) {
        // Caught inside the loop, where the track's name is known. The outer handler covers faults
        // of the timeline itself.
        return fail(file + ": " + name + ": " + e.what());
      }
      duration = std::max(duration, tracks.back().End());
    }
    // A given duration replaces the computed one even when shorter: tracks that end at 8 with
    // "duration": 5 make a timeline of 5.
    if (json->contains("duration")) duration = Time(*json, "duration", "the timeline");
  } catch (const TimelineError& e) {
    return fail(file + ": " + e.what());
  }
  return std::make_shared<const TimelineAsset>(std::string(path), duration, std::move(tracks));
}

}  // namespace engine
