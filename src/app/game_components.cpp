#include "app/game_components.h"

#include "agents/agent_components.h"
#include "level_objects/level_object_components.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/world.h"

namespace padvinder {

void RegisterGameComponents(engine::World& world) {
  engine::ComponentRegistry& components = world.Components();
  RegisterLevelObjectComponents(components);
  RegisterAgentComponents(components);
  RegisterAgentBehaviours(world.Service<engine::StateMachineBehaviourRegistry>());
}

}  // namespace padvinder
