#pragma once
// The constraint components that scene files may name: AimConstraint, PositionConstraint,
// RotationConstraint, ParentConstraint.

namespace engine {

class ComponentRegistry;

void RegisterConstraintComponents(ComponentRegistry& registry);

}  // namespace engine
