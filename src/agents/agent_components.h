#pragma once

namespace engine {
class ComponentRegistry;
class StateMachineBehaviourRegistry;
}  // namespace engine

namespace padvinder {

// Registers the agents' components that scene files and templates may name: "PlayerAgent",
// "PlayerAnimationController", "EnemyAnimationController", "DroneAnimationController".
void RegisterAgentComponents(engine::ComponentRegistry& registry);
// Registers the state behaviours that animation controllers may name: "AnimationStart",
// "AnimationEnd", "AnimationLength", "CasterAnimationEnd", "ActionIdleEnd".
void RegisterAgentBehaviours(engine::StateMachineBehaviourRegistry& registry);

}  // namespace padvinder
