#pragma once
// Draws a primitive shape at its object. The shape fills a box of Size around the object's origin
// in its local space (a plane is Size.x by Size.z, facing up; cylinders, capsules and cones stand
// along y, a cone with its tip up). The renderer draws every active, enabled one (RenderRegistry).

#include <memory>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/material.h"
#include "platform/math.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Cone, Plane };

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr const char* Names[] = {"Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane"};
};

class MeshRenderer final : public Component {
 public:
  PrimitiveShape Shape = PrimitiveShape::Box;
  Vector3 Size = Vector3::one;
  // Multiplies the material's colour.
  Color Tint = Color::white;
  bool CastShadows = true;
  bool ReceiveShadows = true;

  // The shared material (nullptr: the renderer's plain look).
  [[nodiscard]] Material* SharedMaterial() const;
  void SetSharedMaterial(Material* material);
  // This renderer's own material: a copy of the shared one made on first use, so that changing
  // it changes this renderer only. Setting a shared material drops it.
  [[nodiscard]] Material& GetMaterial();
  // What it is drawn with: its own material once made, else the shared one (nullptr: plain).
  [[nodiscard]] const Material* DrawMaterial() const;
  // The material's colour times Tint.
  [[nodiscard]] Color DrawColor() const;

  void Fields(FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  MaterialAsset _materialAsset;
  mutable Material* _shared = nullptr;
  mutable bool _resolved = false;  // the asset field has been looked up
  std::unique_ptr<Material> _own;
};

}  // namespace engine
