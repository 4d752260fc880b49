#pragma once
// The character page's figure: the level avatar's model (its template without what plays a level
// or collides) made on this object, the page's turntable turning it. Each frame every part of it
// tagged "Hair" or "Skin" takes the "_HairColor" / "_SkinColor" of `Look`, the menu material that
// the colour wheels set as they turn, so the figure wears the colour under each wheel's marker.

#include <array>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/material.h"
#include "platform/object_template.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace padvinder {

class MenuAvatar final : public engine::Component {
 public:
  // The root components of the level avatar that the figure leaves out.
  static constexpr std::array<std::string_view, 5> LeftOut{"PlayerAgent", "PlayerInput", "PlayerSoundEffect",
                                                           "CapsuleCollider", "RigidBody"};

  // The level avatar's template (Templates/PlayerBoy or PlayerGirl).
  const engine::ObjectTemplate* Model = nullptr;
  // The material whose hair and skin colours the figure wears.
  engine::MaterialAsset Look;
  // The figure's scale on the turntable.
  float Size = 1;

  // The figure made from Model (nullptr before Awake or without a model).
  [[nodiscard]] engine::GameObject* Figure() const { return _figure; }

  void Fields(engine::FieldVisitor& f) override {
    f("Model", Model);
    f("Look", Look);
    f("Size", Size);
  }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::GameObject* _figure = nullptr;
  std::vector<engine::MeshRenderer*> _hair;
  std::vector<engine::MeshRenderer*> _skin;
};

}  // namespace padvinder
