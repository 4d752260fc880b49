/*
 * Ties each character component type to the name by which the registry knows it; a changed string
 * no longer matches the content that uses the old one.
 */
#include "characters/character_components.h"

#include "characters/drone_agent.h"
#include "characters/drone_ai.h"
#include "characters/enemy_agent.h"
#include "characters/enemy_ai.h"
#include "characters/view_cone.h"
#include "platform/component_registry.h"

namespace padvinder {

void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
  registry.Register<EnemyAgent>("EnemyAgent");
  registry.Register<EnemyAI>("EnemyAI");
  registry.Register<DroneAgent>("DroneAgent");
  registry.Register<ViewCone>("ViewCone");
  registry.Register<DroneAI>("DroneAI");
}

}  // namespace padvinder
