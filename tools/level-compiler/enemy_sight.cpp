#include "level-compiler/enemy_sight.h"

#include <algorithm>
#include <cmath>

namespace padvinder::level_compiler {
namespace {

bool SameHeight(float a, float b) { return std::fabs(a - b) <= 0.5f; }

}  // namespace

bool EnemySight::Ahead(engine::Vector3 from, engine::Vector3 direction, engine::Vector3 position) const {
  for (int k = 0; k <= Reach; ++k) {
    const engine::Vector3 at = from + direction * static_cast<float>(k);
    if (at.x == position.x && at.z == position.z && SameHeight(at.y, position.y)) return true;
  }
  return false;
}

bool EnemySight::Sees(engine::Vector3 position) const {
  const engine::Vector3 at = _enemy.Position;
  if (_enemy.Setting == "Sleeping") return Ahead(at, engine::Vector3::zero, position);
  if (_enemy.Setting != "Patrol") return Ahead(at, _enemy.Facing, position);
  // The round and what lies ahead of it either way.
  const engine::Vector3 low(std::min(at.x, _enemy.Other.x), 0, std::min(at.z, _enemy.Other.z));
  const engine::Vector3 high(std::max(at.x, _enemy.Other.x), 0, std::max(at.z, _enemy.Other.z));
  const bool onRound = position.x >= low.x && position.x <= high.x && position.z >= low.z && position.z <= high.z &&
                       SameHeight(at.y, position.y);
  // Turning round at either end, it looks every way.
  const auto near = [position](engine::Vector3 end) {
    const float dx = position.x - end.x;
    const float dz = position.z - end.z;
    return dx * dx + dz * dz <= static_cast<float>(Reach * Reach) && SameHeight(end.y, position.y);
  };
  return onRound || near(at) || near(_enemy.Other) || Ahead(_enemy.Other, _enemy.Facing, position) ||
         Ahead(at, -_enemy.Facing, position);
}

}  // namespace padvinder::level_compiler
