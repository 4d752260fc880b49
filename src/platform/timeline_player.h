#pragma once
// Plays a timeline (timeline_asset.h) against the scene: each frame, in its Update, the player's
// time grows by the frame time (game time, or real time so that it runs on while the game is
// paused) and every track is applied at that time. Transform tracks set the local pose of their
// target (or its child), activation tracks switch it on inside their ranges and off outside,
// animator, audio and signal keys fire once when the time passes them, and camera tracks tell the
// target's camera brain which virtual camera is live.
//
// Tracks bind to their objects when play starts; a track whose object (or camera brain, or
// animator, ...) is missing is skipped with a warning. At the end, Hold keeps the last frame and
// stays playing; None stops.

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/timeline_asset.h"

namespace engine {

class CameraBrain;
class GameObject;
class Transform;

class TimelinePlayer final : public Component {
 public:
  enum class WrapMode { Hold, None };
  enum class TimeUpdate { GameTime, RealTime };
  enum class State { Stopped, Playing, Paused };

  std::shared_ptr<const TimelineAsset> Playable;
  bool PlayOnAwake = false;
  WrapMode Wrap = WrapMode::Hold;
  TimeUpdate TimeSource = TimeUpdate::GameTime;

  // From the start (or on from where Pause left it).
  void Play();
  // Back to the start; camera shots hand the brain back to the priorities.
  void Stop();
  void Pause();
  [[nodiscard]] State PlayState() const { return _state; }
  [[nodiscard]] float Time() const { return _time; }
  // Jumps to `time` and applies the tracks there (keys between are not fired).
  void SetTime(float time);
  [[nodiscard]] float Duration() const { return Playable != nullptr ? Playable->Duration() : 0.0f; }

  void Fields(FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Binding {
    const TimelineTrack* Track = nullptr;
    Ref<GameObject> Target;
    Transform* Moved = nullptr;  // transform tracks: the target or its child
    Ref<CameraBrain> Brain;
    int NextKey = 0;  // keyed tracks: the first key not fired yet
    int Active = -1;  // activation: -1 unknown, else 0 or 1
    const TimelineShot* Shot = nullptr;
    bool ShotApplied = false;
  };

  void Bind();
  void Evaluate(bool fireKeys);
  void Apply(Binding& binding, bool fireKeys);
  void ReleaseShots();

  State _state = State::Stopped;
  float _time = 0;
  std::shared_ptr<const TimelineAsset> _bound;  // the asset the bindings are for
  std::vector<Binding> _bindings;
};

template <>
struct EnumNames<TimelinePlayer::WrapMode> {
  static constexpr const char* Names[] = {"Hold", "None"};
};

template <>
struct EnumNames<TimelinePlayer::TimeUpdate> {
  static constexpr const char* Names[] = {"GameTime", "RealTime"};
};

}  // namespace engine
