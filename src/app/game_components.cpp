/*
 * Makes the game's types known to a world by passing its registries to the Register function of
 * each part of the game. The list of types stays with each part, so a new component is added
 * there, and a line is needed here only for a new Register function.
 */
#include "app/game_components.h"

#include "agents/agent_components.h"
#include "analytics/analytics_components.h"
#include "characters/character_components.h"
#include "grid/grid_components.h"
#include "level/level_components.h"
#include "level_objects/level_object_components.h"
#include "menus/level_select_components.h"
#include "menus/menu_components.h"
#include "menus/trophy_info_components.h"
#include "online/online_components.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/world.h"
#include "progression/progression_components.h"
#include "story/story_components.h"

namespace padvinder {

void RegisterGameComponents(engine::World& world) {
  // A reference, so the calls below fill the world's own registry and not a copy.
  engine::ComponentRegistry& components = world.Components();
  RegisterGridComponents(components);
  RegisterProgressionComponents(components);
  RegisterLevelObjectComponents(components);
  RegisterAgentComponents(components);
  RegisterCharacterComponents(components);
  RegisterStoryComponents(components);
  RegisterOnlineComponents(components);
  RegisterAnalyticsComponents(components);
  RegisterLevelComponents(components);
  RegisterMenuComponents(components);
  RegisterLevelSelectComponents(components);
  RegisterTrophyInfoComponents(components);
  // State behaviours go into a separate registry, which is fetched as a service of the world.
  RegisterAgentBehaviours(world.Service<engine::StateMachineBehaviourRegistry>());
}

}  // namespace padvinder
