#include "characters/drone_landing.h"

#include <limits>

#include "grid/grid_point.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "platform/camera.h"
#include "platform/transform.h"

namespace padvinder {
namespace {

using Type = GridPoint::PointTypeName;

// The avatar's point as the navigator's walkable-neighbour search finds it: at `pos`, else half a
// unit below, else the only one just above or below.
const GridPoint* PointOf(const NavManager& nav, engine::Vector3 pos) {
  if (nav.LevelManager != nullptr) {
    const auto& points = nav.LevelManager->LevelDictionary;
    for (const engine::Vector3 at : {pos, pos - engine::Vector3(0, 0.5f, 0)}) {
      if (const auto found = points.find(at); found != points.end()) return found->second;
    }
  }
  return nav.GetGridPoint(pos);
}

// How far from the avatar a drone at grid position `at` is on screen, in units of the clearance;
// a drone behind the avatar (or behind the camera) never hides it and counts as far.
float ScreenGap(const NavManager& nav, const engine::Camera& camera, engine::Vector3 avatar, engine::Vector3 at) {
  const engine::Vector3 lift(0, DroneSightHeight, 0);
  const engine::Vector3 avatarWorld = nav.GetWorldGridPointPosition(avatar) + lift;
  const engine::Vector3 a = camera.WorldToScreenPoint(avatarWorld);
  const engine::Vector3 d = camera.WorldToScreenPoint(nav.GetWorldGridPointPosition(at) + lift);
  if (d.z <= 0 || d.z >= a.z) return std::numeric_limits<float>::infinity();
  const engine::Vector3 across =
      camera.WorldToScreenPoint(avatarWorld + camera.GetTransform().Right() * DroneClearance);
  const float clearance = engine::Vector2(across.x - a.x, across.y - a.y).Magnitude();
  const float gap = engine::Vector2(d.x - a.x, d.y - a.y).Magnitude();
  return clearance > 0 ? gap / clearance : std::numeric_limits<float>::infinity();
}

}  // namespace

engine::Vector3 DroneLanding(const NavManager& nav, engine::Vector3 pos, const engine::Camera* camera) {
  const engine::Vector3 first = nav.GetWalkableNeighbour(pos, false);
  if (camera == nullptr || first == pos) return first;
  const GridPoint* avatar = PointOf(nav, pos);
  if (avatar == nullptr) return first;
  if (ScreenGap(nav, *camera, avatar->Position, first) >= 1) return first;
  engine::Vector3 best = first;
  float widest = 0;
  for (const GridPoint* neighbour : avatar->NeighbourList) {
    if (neighbour->PointType != Type::walkable && neighbour->PointType != Type::stairs) continue;
    const float gap = ScreenGap(nav, *camera, avatar->Position, neighbour->Position);
    if (gap >= 1) return neighbour->Position;
    if (gap > widest) {
      widest = gap;
      best = neighbour->Position;
    }
  }
  return best;
}

}  // namespace padvinder
