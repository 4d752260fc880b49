/*
 * Ties a name string to each menu component class in the registry, one call per class, so that a
 * component can be made from its name.
 */
#include "menus/menu_components.h"

#include "menus/character_selection.h"
#include "menus/circle_rotation.h"
#include "menus/collider_button.h"
#include "menus/main_menu_manager.h"
#include "menus/menu_avatar.h"
#include "menus/planet_rotation.h"
#include "menus/play_menu.h"
#include "menus/player_rotation.h"
#include "menus/random_color.h"
#include "menus/world_select_behavior.h"
#include "menus/world_selection.h"
#include "platform/component_registry.h"

namespace padvinder {

// The string is a key of its own, separate from the C++ name: renaming a class leaves scenes
// working as long as its string stays the same. A new component needs its include above as well.
void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<MainMenuManager>("MainMenuManager");
  registry.Register<ColliderButton>("ColliderButton");
  registry.Register<PlayMenu>("PlayMenu");
  registry.Register<WorldSelection>("WorldSelection");
  registry.Register<WorldSelectBehavior>("WorldSelectBehavior");
  registry.Register<PlanetRotation>("PlanetRotation");
  registry.Register<CharacterSelection>("CharacterSelection");
  registry.Register<CircleRotation>("CircleRotation");
  registry.Register<RandomColor>("RandomColor");
  registry.Register<PlayerRotation>("PlayerRotation");
  registry.Register<MenuAvatar>("MenuAvatar");
}

}  // namespace padvinder
