/*
 * Answers position questions against the level manager's dictionary and hands route finding to
 * GridSearch. Lookups first want an exact key; where that fails, SingleKeyNear accepts one
 * unambiguous key slightly above or below. Enabling the component starts the level load, and until
 * the dictionary is filled lookups find nothing or only part of the grid. The points returned are
 * owned by the level manager, so the pointers last only as long as its current points.
 */
#include "grid/nav_manager.h"

#include <cmath>

#include "grid/helper.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {
namespace {

using Type = GridPoint::PointTypeName;

bool IsFloor(const GridPoint& point) { return point.PointType == Type::walkable || point.PointType == Type::stairs; }

}  // namespace

void NavManager::OnEnable() {
  LevelManager = GetComponent<padvinder::LevelManager>();
  if (LevelManager != nullptr) {
    LevelManager->LoadLevel();
  } else {
    engine::Log::Error("[Movement] No level manager beside the navigator on " + GetGameObject().Name());
  }
  if (!INSTANCE) {
    INSTANCE = this;
  } else if (INSTANCE.Get() != this) {
    GetWorld().Destroy(&GetGameObject());
  }
}

// The shared empty dictionary stands in when there is no level manager, so lookups miss instead of
// following a null pointer.
const LevelManager::GridDictionary& NavManager::Dictionary() const {
  static const padvinder::LevelManager::GridDictionary none;
  return LevelManager != nullptr ? LevelManager->LevelDictionary : none;
}

GridPoint* NavManager::PointAt(engine::Vector3 position) const {
  const auto& dictionary = Dictionary();
  const auto found = dictionary.find(position);
  return found != dictionary.end() ? found->second : nullptr;
}

std::optional<engine::Vector3> NavManager::SingleKeyNear(engine::Vector3 position) const {
  std::optional<engine::Vector3> single;
  // Scans every key. For y = 1.3 a lone key at y = 1 fits; with another at y = 1.5 both are under
  // 0.5 away and nothing is returned, as the map's order would make a pick arbitrary.
  for (const auto& [key, point] : Dictionary()) {
    if (key.x != position.x || key.z != position.z || std::fabs(key.y - position.y) >= 0.5f) continue;
    if (single) return std::nullopt;
    single = key;
  }
  return single;
}

NavigationPath NavManager::NavigateToPoint(engine::Vector3 currentPosition, engine::Vector3 targetPosition, bool snap) {
  if (snap) targetPosition = Helper::RoundToHalf(targetPosition);
  GridPoint* start = PointAt(currentPosition);
  GridPoint* target = PointAt(targetPosition);
  if (start != nullptr && target != nullptr) {
    // A tap on the trigger under the agent steps on it again.
    if (start->Position == target->Position && target->PointType == Type::trigger) return {target};
    // Tested after the trigger case above, so a disabled trigger under the agent still gives a
    // path of itself.
    if (!target->Enabled) {
      engine::Log::Info("[Movement] Target Point is disabled");
      return {};
    }
    return _search.FindPath(*start, *target);
  }
  if (start == nullptr) {
    if (const auto near = SingleKeyNear(currentPosition)) return NavigateToPoint(*near, targetPosition, false);
    engine::Log::Error("[Movement] Start doesn't exist");
    engine::Log::Warning("[Movement] Start : " + Helper::VectorText(currentPosition));
  }
  if (target != nullptr) return {};
  // Snap is off because rounding could move the key just found (0.25 would become 0). A replaced
  // end matches exactly in the next call, so these calls nest at most twice.
  if (const auto near = SingleKeyNear(targetPosition)) return NavigateToPoint(currentPosition, *near, false);
  engine::Log::Warning("[Movement] End doesn't exist");
  engine::Log::Warning("[Movement]   End : " + Helper::VectorText(targetPosition));
  return {};
}

float NavManager::CalculateHScore(engine::Vector3 currentPos, engine::Vector3 targetPos) {
  return engine::Vector3::Distance(currentPos, targetPos);
}

GridPoint* NavManager::GetGridPoint(engine::Vector3 position) const {
  if (GridPoint* point = PointAt(position)) return point;
  if (const auto near = SingleKeyNear(position)) return PointAt(*near);
  engine::Log::Warning("[Movement] Search Failed for :" + Helper::VectorText(position, 2));
  return nullptr;
}

GridPoint* NavManager::GetLastPointInDirection(engine::Vector3 position, engine::Vector3 direction) const {
  GridPoint* last = PointAt(position);
  while (last != nullptr) {
    // The sum has to equal a key exactly, so direction is the full step and not just a heading.
    // Enabled is not tested along the run.
    GridPoint* next = PointAt(last->Position + direction);
    // A step too small to move the position would never end.
    if (next == nullptr || engine::Vector3KeyEqual()(next->Position, last->Position)) break;
    last = next;
    if (!IsFloor(*last) && last->PointType != Type::trigger) break;
  }
  return last;
}

engine::Vector3 NavManager::GetWalkableNeighbour(engine::Vector3 position, bool wordlPos) const {
  const engine::Vector3 lowered = position - engine::Vector3(0, 0.5f, 0);
  // A point exactly 0.5 below is tried by itself, because SingleKeyNear only takes differences
  // under 0.5: y = 1.5 finds the key at y = 1 here.
  if (PointAt(position) == nullptr && PointAt(lowered) != nullptr) {
    position = lowered;
  } else if (const auto near = SingleKeyNear(position)) {
    position = *near;
  }
  if (const GridPoint* point = PointAt(position)) {
    for (const GridPoint* neighbour : point->NeighbourList) {
      if (IsFloor(*neighbour)) return wordlPos ? GetWorldGridPointPosition(*neighbour) : neighbour->Position;
    }
  }
  engine::Log::Info("No gridpoint available");
  return position;
}

engine::Vector3 NavManager::GetWorldGridPointPosition(const GridPoint& gp) const {
  return GetWorldGridPointPosition(gp.Position);
}

engine::Vector3 NavManager::GetWorldGridPointPosition(engine::Vector3 GPpos) const {
  return GPpos + GetTransform().Position();
}

}  // namespace padvinder
