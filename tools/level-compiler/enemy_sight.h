#pragma once
// Where an enemy of a level can catch the avatar, drawn wide: an enemy sees 2.8 units ahead in
// a narrow cone (about the three points straight ahead, within half a step of its height), a
// patrolling one along its whole round, beyond both ends, and all round each end where it turns,
// a sleeping one only what walks into it.

#include "level-compiler/level_model.h"

namespace padvinder::level_compiler {

class EnemySight {
 public:
  // Points ahead that a watching enemy may see.
  static constexpr int Reach = 3;

  explicit EnemySight(const LevelObject& enemy) : _enemy(enemy) {}

  // Whether an avatar standing at `position` may be seen or caught.
  [[nodiscard]] bool Sees(engine::Vector3 position) const;

 private:
  [[nodiscard]] bool Ahead(engine::Vector3 from, engine::Vector3 direction, engine::Vector3 position) const;

  const LevelObject& _enemy;
};

}  // namespace padvinder::level_compiler
