#pragma once
// A light for the renderer: directional (along the object's forward axis, everywhere) or a point
// light at the object, fading out by Range.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace engine {

class Light final : public Component {
 public:
  enum class LightType { Directional, Point };

  LightType Type = LightType::Directional;
  Color LightColor = Color::white;
  float Intensity = 1;
  float Range = 10;

  void Fields(FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

template <>
struct EnumNames<Light::LightType> {
  static constexpr const char* Names[] = {"Directional", "Point"};
};

}  // namespace engine
