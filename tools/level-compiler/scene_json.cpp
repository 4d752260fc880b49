/*
 * Turns floats and vectors into short JSON numbers and builds simple drawn objects from them. Vec
 * and Number both go through Millimetres, so positions and sizes written here follow one rounding
 * rule.
 */
#include "level-compiler/scene_json.h"

#include <cmath>

namespace padvinder::level_compiler {
namespace {

// Whole numbers as integers, the rest to the millimetre.
engine::Json Millimetres(float value) {
  const double rounded = std::round(static_cast<double>(value) * 1000) / 1000;
  // A whole result becomes an integer: 2.0004 is written as 2. The 1e9 bound keeps the cast in
  // range and infinity out of it.
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9) return static_cast<long long>(rounded);
  return rounded;
}

}  // namespace

engine::Json SceneJson::Vec(engine::Vector3 v) {
  return engine::Json::array({Millimetres(v.x), Millimetres(v.y), Millimetres(v.z)});
}

engine::Json SceneJson::Number(float value) { return Millimetres(value); }

float SceneJson::Yaw(engine::Vector3 direction) {
  if (direction.x == 0 && direction.z == 0) return 0;
  // With x as the first argument, +z gives 0, +x gives 90 and -x gives -90.
  return static_cast<float>(std::round(std::atan2(direction.x, direction.z) * 180 / 3.14159265358979 * 1000) / 1000);
}

engine::Json SceneJson::Renderer(const char* shape, engine::Vector3 size, const std::string& tint) {
  return {{"type", "MeshRenderer"}, {"Shape", shape}, {"Size", Vec(size)}, {"Tint", tint}};
}

engine::Json SceneJson::Shape(const std::string& name, const char* shape, engine::Vector3 size, const std::string& tint,
                              engine::Vector3 position) {
  return {
      {"name", name}, {"position", Vec(position)}, {"components", engine::Json::array({Renderer(shape, size, tint)})}};
}

}  // namespace padvinder::level_compiler
