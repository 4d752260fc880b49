#pragma once
// Where an enemy of a level can catch the avatar, drawn wide: an enemy sees 2.8 units ahead in
// a narrow cone (about the six points straight ahead, within half a step of its height), a
// patrolling one along its whole round, beyond both ends, and all round each end where it turns,
// a sleeping one what comes closer than 1 unit: its own point and the eight round it.

#include "level-compiler/level_model.h"

namespace padvinder::level_compiler {

class EnemySight {
 public:
  // Points ahead that a watching enemy may see, and the reach round a patrol's ends, in steps of
  // the lattice (3 units).
  static constexpr int Reach = 6;
  // The reach of a sleeping enemy, in units: the points 0.5 and 0.71 away, not those 1 away.
  static constexpr float SleeperReach = 0.75f;

  explicit EnemySight(const LevelObject& enemy) : _enemy(enemy) {}

  // Whether an avatar standing at `position` may be seen or caught.
  [[nodiscard]] bool Sees(engine::Vector3 position) const;

 private:
  [[nodiscard]] bool Ahead(engine::Vector3 from, engine::Vector3 direction, engine::Vector3 position) const;

  const LevelObject& _enemy;
};

}  // namespace padvinder::level_compiler
