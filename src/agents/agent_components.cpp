/*
 * Binds text names to C++ types in two separate registries, one for components and one for
 * animation state behaviours.
 */
#include "agents/agent_components.h"

#include "agents/action_idle_end.h"
#include "agents/animation_end.h"
#include "agents/animation_length.h"
#include "agents/animation_start.h"
#include "agents/caster_animation_end.h"
#include "agents/drone_animation_controller.h"
#include "agents/enemy_animation_controller.h"
#include "agents/player_agent.h"
#include "agents/player_animation_controller.h"
#include "platform/component_registry.h"
#include "platform/state_machine_behaviour_registry.h"

namespace padvinder {

// Each string is a key in its own right: renaming a class does not require changing it, while
// changing it breaks data that still uses the old name.
void RegisterAgentComponents(engine::ComponentRegistry& registry) {
  registry.Register<PlayerAgent>("PlayerAgent");
  registry.Register<PlayerAnimationController>("PlayerAnimationController");
  registry.Register<EnemyAnimationController>("EnemyAnimationController");
  registry.Register<DroneAnimationController>("DroneAnimationController");
}

// Fills a different registry from RegisterAgentComponents, so calling one does not make the
// other's names known.
void RegisterAgentBehaviours(engine::StateMachineBehaviourRegistry& registry) {
  registry.Register<AnimationStart>("AnimationStart");
  registry.Register<AnimationEnd>("AnimationEnd");
  registry.Register<AnimationLength>("AnimationLength");
  registry.Register<CasterAnimationEnd>("CasterAnimationEnd");
  registry.Register<ActionIdleEnd>("ActionIdleEnd");
}

}  // namespace padvinder
