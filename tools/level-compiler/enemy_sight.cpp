/*
 * Decides whether a position lies in the area an enemy may watch, by simple geometry on the
 * level's points. Sees picks the shape from the enemy's setting: a small circle for a sleeper, a
 * row of points for a watcher, and for a patrol its round with circles and rows at both ends.
 */
#include "level-compiler/enemy_sight.h"

#include <algorithm>
#include <cmath>

namespace padvinder::level_compiler {
namespace {

bool SameHeight(float a, float b) { return std::fabs(a - b) <= 0.5f; }

// Within `reach` of `centre` on the ground, at about its height.
bool Near(engine::Vector3 centre, float reach, engine::Vector3 position) {
  const float dx = position.x - centre.x;
  const float dz = position.z - centre.z;
  // Squares are compared, so no root is needed: at a reach of 0.75, an offset of 0.5 both ways
  // gives 0.5 against 0.5625 and counts.
  return dx * dx + dz * dz <= reach * reach && SameHeight(centre.y, position.y);
}

}  // namespace

bool EnemySight::Ahead(engine::Vector3 from, engine::Vector3 direction, engine::Vector3 position) const {
  for (int k = 0; k <= Reach; ++k) {
    const engine::Vector3 at = from + direction * (TileSize * static_cast<float>(k));
    // Ground coordinates must match exactly; only the height has slack.
    if (at.x == position.x && at.z == position.z && SameHeight(at.y, position.y)) return true;
  }
  return false;
}

bool EnemySight::Sees(engine::Vector3 position) const {
  const engine::Vector3 at = _enemy.Position;
  if (_enemy.Setting == "Sleeping") return Near(at, SleeperReach, position);
  if (_enemy.Setting != "Patrol") return Ahead(at, _enemy.Facing, position);
  // The round and what lies ahead of it either way.
  const engine::Vector3 low(std::min(at.x, _enemy.Other.x), 0, std::min(at.z, _enemy.Other.z));
  // The ends may lie in either order, hence the sorted corners; height stays out of them and is
  // tested apart.
  const engine::Vector3 high(std::max(at.x, _enemy.Other.x), 0, std::max(at.z, _enemy.Other.z));
  const bool onRound = position.x >= low.x && position.x <= high.x && position.z >= low.z && position.z <= high.z &&
                       SameHeight(at.y, position.y);
  // Turning round at either end, it looks every way.
  const float reach = TileSize * static_cast<float>(Reach);
  return onRound || Near(at, reach, position) || Near(_enemy.Other, reach, position) ||
         Ahead(_enemy.Other, _enemy.Facing, position) || Ahead(at, -_enemy.Facing, position);
}

}  // namespace padvinder::level_compiler
