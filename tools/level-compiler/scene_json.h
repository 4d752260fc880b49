#pragma once
// Small pieces of scene-file JSON the level scene is made of.

#include <string>

#include "platform/json.h"
#include "platform/math.h"

namespace padvinder::level_compiler {

class SceneJson {
 public:
  // [x, y, z] to the millimetre, so that generated files hold 0.38 and not 0.3799999952.
  [[nodiscard]] static engine::Json Vec(engine::Vector3 v);
  [[nodiscard]] static engine::Json Number(float value);
  // Yaw in degrees that turns the forward axis (+z) to `direction` on the ground.
  [[nodiscard]] static float Yaw(engine::Vector3 direction);
  [[nodiscard]] static engine::Json Renderer(const char* shape, engine::Vector3 size, const std::string& tint);
  // A child that only draws.
  [[nodiscard]] static engine::Json Shape(const std::string& name, const char* shape, engine::Vector3 size,
                                          const std::string& tint, engine::Vector3 position);
};

}  // namespace padvinder::level_compiler
