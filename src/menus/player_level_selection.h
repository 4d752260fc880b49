#pragma once
// The avatar of an area scene: spawned at the previous level's pad, it walks ("WalkBlend" 1 on
// its animator every frame) towards the newest level's pad. It is the level avatar's template
// (its look and animator) without what plays a level (Walker). Each frame it steps forward at the
// walk's pace, the way the walk animation carries the figure; when it enters a trigger volume it
// is put back at the restart point (the newest pad) and walks on.

#include <array>
#include <string_view>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace engine {
class Animator;
class Collider;
class ObjectTemplate;
}  // namespace engine

namespace padvinder {

class PlayerLevelSelection final : public engine::Component {
 public:
  // Scene units a second the walk animation carries the figure.
  static constexpr float WalkPace = 1.4f;

  // Not used (the walk's pace is the animation's).
  float MoveSpeed = 10;

  // The components of the level avatar that play a level, left out of the walker.
  static constexpr std::array<std::string_view, 3> LevelPlay{"PlayerAgent", "PlayerInput", "PlayerSoundEffect"};

  // The level avatar's template without LevelPlay, with this component.
  [[nodiscard]] static engine::ObjectTemplate Walker(const engine::ObjectTemplate& levelAvatar);

  void SpawnPlayer(engine::Vector3 nextLevelPos);
  void Run();

  [[nodiscard]] bool Running() const { return _run; }
  [[nodiscard]] engine::Vector3 StartPos() const { return _startPos; }

  void Fields(engine::FieldVisitor& f) override { f("MoveSpeed", MoveSpeed); }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Animator* _animator = nullptr;
  bool _run = false;
  // Not used: the figure walks where it faces.
  engine::Vector3 _destination;
  engine::Vector3 _startPos;
};

}  // namespace padvinder
