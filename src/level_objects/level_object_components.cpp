/*
 * Ties four level object components to the names scene data uses for them; renaming a string here
 * breaks the match with data that still holds the old name.
 */
#include "level_objects/level_object_components.h"

#include "level_objects/actionable_behavior.h"
#include "level_objects/collectible.h"
#include "level_objects/pickup_glow.h"
#include "level_objects/ray_caster.h"
#include "platform/component_registry.h"

namespace padvinder {

void RegisterLevelObjectComponents(engine::ComponentRegistry& registry) {
  registry.Register<ActionableBehavior>("ActionableBehavior");
  registry.Register<Collectible>("Collectible");
  registry.Register<PickupGlow>("PickupGlow");
  registry.Register<RayCaster>("RayCaster");
}

}  // namespace padvinder
