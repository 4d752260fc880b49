#pragma once
// A capsule collider: a cylinder with round caps, Height from end to end along one local axis.

#include "platform/collider.h"
#include "platform/fields.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  enum class DirectionAxis { X, Y, Z };

  float Radius = 0.5f;
  // End to end, caps included; never shorter than the diameter.
  float Height = 2.0f;
  DirectionAxis Direction = DirectionAxis::Y;

  void Fields(FieldVisitor& f) override;

 protected:
  [[nodiscard]] CollisionShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
};

template <>
struct EnumNames<CapsuleCollider::DirectionAxis> {
  static constexpr const char* Names[] = {"X", "Y", "Z"};
};

}  // namespace engine
