/*
 * Looks up the saved hair and skin indices, turns them into colours through AvatarPalette and
 * paints the tagged renderers under the avatar. Both colours are settled before the loop, so an
 * index off the wheel is reported once per call and not once per part.
 */
#include "agents/avatar_colours.h"

#include "agents/avatar_palette.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "progression/data_manager.h"

namespace padvinder {

void WearSavedColours(engine::GameObject& avatar, bool girl) {
  const DataManager* data = DataManager::INSTANCE.Get();
  const int hairIndex = data == nullptr ? 0 : (girl ? data->GetGirlHairColorID() : data->GetHairColorID());
  const int skinIndex = data == nullptr ? 0 : (girl ? data->GetGirlSkinColorID() : data->GetSkinColorID());
  const engine::Color hair = AvatarPalette::At(AvatarPalette::Hair, hairIndex, "_HairColor");
  const engine::Color skin = AvatarPalette::At(AvatarPalette::Skin, skinIndex, "_SkinColor");
  for (engine::MeshRenderer* part : avatar.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::GameObject& object = part->GetGameObject();
    // The tag is read from the renderer's own object, so a tag on its parent alone has no effect.
    if (object.CompareTag("Hair")) part->GetMaterial().SetColor("_HairColor", hair);
    if (object.CompareTag("Skin")) part->GetMaterial().SetColor("_SkinColor", skin);
  }
}

}  // namespace padvinder
