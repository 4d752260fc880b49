/*
 * Turns a level model into a fixed camera frame and projects points through it. The constructor
 * asks Facing for a grid direction, places target and eye from it, then derives three axes that
 * Screen reads for each projection.
 */
#include "level-compiler/start_view.h"

#include <cmath>

namespace padvinder::level_compiler {

using engine::Vector3;

Vector3 StartView::Facing(const LevelModel& model) {
  Vector3 goal = model.PlayerStart;
  for (const ModelPoint& p : model.Points) {
    if (p.Face == ModelPoint::Look::End) goal = p.Position;
  }
  Vector3 next = goal;
  for (const SolutionStep& step : model.Solution) {
    if (step.What == SolutionStep::Kind::Tap || step.What == SolutionStep::Kind::TapObject) {
      next = step.Position;
      break;
    }
  }
  const Vector3 way = (goal + next) * 0.5f - model.PlayerStart;
  // Equal x and z parts go to the z axis, and a zero way gives +z.
  if (std::fabs(way.x) > std::fabs(way.z)) return {way.x > 0 ? 1.0f : -1.0f, 0, 0};
  return {0, 0, way.z < 0 ? -1.0f : 1.0f};
}

StartView::StartView(const LevelModel& model) {
  const Vector3 facing = Facing(model);
  _target = model.PlayerStart + Vector3(0, LocatorHeight, 0);
  // Distance is the slanted length, so the level part is sqrt(36 - 12.25), about 4.87. Height must
  // stay below Distance.
  const float back = std::sqrt(Distance * Distance - Height * Height);
  _eye = _target - facing * back + Vector3(0, Height, 0);
  _forward = (_target - _eye).Normalized();
  _right = Vector3::Cross(Vector3::up, _forward).Normalized();
  _up = Vector3::Cross(_forward, _right);
}

Vector3 StartView::Screen(Vector3 p, float aspect) const {
  const Vector3 d = p - _eye;
  const float depth = Vector3::Dot(d, _forward);
  // Returns before the divisions below, whose widths would be zero or negative here.
  if (depth <= 0) return {0, 0, depth};
  const float halfHeight = std::tan(FieldOfView * 0.5f * engine::Mathf::Deg2Rad) * depth;
  const float halfWidth = halfHeight * aspect;
  return {0.5f + 0.5f * Vector3::Dot(d, _right) / halfWidth, 0.5f + 0.5f * Vector3::Dot(d, _up) / halfHeight, depth};
}

}  // namespace padvinder::level_compiler
