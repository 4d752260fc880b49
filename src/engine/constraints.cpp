/*
 * Registers the aim, position, rotation and parent constraints with the registry, each under a
 * fixed name.
 */
#include "platform/constraints.h"

#include "platform/aim_constraint.h"
#include "platform/component_registry.h"
#include "platform/parent_constraint.h"
#include "platform/position_constraint.h"
#include "platform/rotation_constraint.h"

namespace engine {

// The strings are what scene files use to name these components, so they must stay stable even if
// a class is renamed.
void RegisterConstraintComponents(ComponentRegistry& registry) {
  registry.Register<AimConstraint>("AimConstraint");
  registry.Register<PositionConstraint>("PositionConstraint");
  registry.Register<RotationConstraint>("RotationConstraint");
  registry.Register<ParentConstraint>("ParentConstraint");
}

}  // namespace engine
