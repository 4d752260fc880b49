/*
 * Builds a figure once when the object wakes, then recolours it late in each frame. Awake makes
 * the trimmed template under this object's transform and sorts its renderers by tag into two
 * lists; LateUpdate looks the material up again and copies one colour onto each list. Without a
 * model the lists stay empty, so the later pass changes nothing.
 */
#include "menus/menu_avatar.h"

#include "menus/avatar_model.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/material_library.h"
#include "platform/mesh_renderer.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

namespace {

// `look`'s colour `name`, if it has one, onto each part's own material.
void Wear(const std::vector<engine::MeshRenderer*>& parts, const engine::Material& look, const char* name) {
  const auto colour = look.Colors().find(name);
  if (colour == look.Colors().end()) return;
  for (engine::MeshRenderer* part : parts) part->GetMaterial().SetColor(name, colour->second);
}

}  // namespace

void MenuAvatar::Awake() {
  if (Model == nullptr) {
    engine::Log::Error("[Menu] Avatar '" + GetGameObject().Name() + "' has no model");
    return;
  }
  const engine::ObjectTemplate figure{Model->Source(), AvatarModel(*Model, LeftOut)};
  _figure = GetWorld().Instantiate(figure, &GetTransform());
  if (_figure == nullptr) return;
  engine::Transform& transform = _figure->GetTransform();
  // The local pose is overwritten so that an offset, turn or scale on the template's root cannot
  // shift the figure; Size alone sets its local scale.
  transform.SetLocalPosition(engine::Vector3::zero);
  transform.SetLocalRotation(engine::Quaternion::identity);
  transform.SetLocalScale(engine::Vector3::one * Size);
  for (engine::MeshRenderer* part : _figure->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (part->GetGameObject().CompareTag("Hair")) _hair.push_back(part);
    if (part->GetGameObject().CompareTag("Skin")) _skin.push_back(part);
  }
}

void MenuAvatar::LateUpdate() {
  const engine::Material* look = GetWorld().Service<engine::MaterialLibrary>().Get(Look);
  if (look == nullptr) return;
  Wear(_hair, *look, "_HairColor");
  Wear(_skin, *look, "_SkinColor");
}

}  // namespace padvinder
