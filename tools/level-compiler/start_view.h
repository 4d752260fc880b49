#pragma once
// The level camera where play starts: the avatar stands on its start point facing the way of the
// level, and the rig (Templates/LevelController) holds the camera behind it, `Distance` from the
// avatar's camera locator and `Height` above it, looking at the locator. What the compiler places
// for the eye (the scenery) is judged in this view, on screens of the aspects a player may have.

#include <array>

#include "level-compiler/level_model.h"
#include "platform/math.h"

namespace padvinder::level_compiler {

class StartView {
 public:
  // The rig's numbers: the camera spring's length, the camera's height over the locator, the
  // locator's height over the avatar's feet, the camera's vertical field of view in degrees.
  static constexpr float Distance = 6.0f;
  static constexpr float Height = 3.5f;
  static constexpr float LocatorHeight = 0.8f;
  static constexpr float FieldOfView = 50.0f;
  // The depth in front of the camera from which on a point is drawn (the camera's near plane).
  static constexpr float Near = 0.3f;
  // Widths over heights: 16:9, 3:2, 4:3.
  static constexpr std::array<float, 3> Aspects{16.0f / 9.0f, 3.0f / 2.0f, 4.0f / 3.0f};

  // The way the avatar starts facing: towards the point between the end pad and the first tap of
  // the solution, on the grid's axis nearest to it.
  [[nodiscard]] static engine::Vector3 Facing(const LevelModel& model);

  explicit StartView(const LevelModel& model);

  [[nodiscard]] engine::Vector3 Eye() const { return _eye; }
  [[nodiscard]] engine::Vector3 Target() const { return _target; }
  // Where `p` lies on a screen of `aspect`: x and y from 0 to 1 from the bottom-left corner, z
  // its depth along the view (at or below 0: behind the camera).
  [[nodiscard]] engine::Vector3 Screen(engine::Vector3 p, float aspect) const;

 private:
  engine::Vector3 _eye;
  engine::Vector3 _target;
  engine::Vector3 _forward;
  engine::Vector3 _right;
  engine::Vector3 _up;
};

}  // namespace padvinder::level_compiler
