#pragma once
// A sphere collider of Radius around Center.

#include "platform/collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float Radius = 0.5f;

  void Fields(FieldVisitor& f) override;

 protected:
  [[nodiscard]] CollisionShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;
};

}  // namespace engine
