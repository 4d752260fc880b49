#pragma once
// A box collider: Size along the object's local axes, around Center.

#include "platform/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vector3 Size = Vector3::one;

  void Fields(FieldVisitor& f) override;

 protected:
  [[nodiscard]] CollisionShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
};

}  // namespace engine
