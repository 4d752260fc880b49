/*
 * Exposes a light's settings as named fields and has it join the render registry when enabled and
 * leave it when disabled.
 */
#include "platform/light.h"

#include "engine/facility_membership.h"
#include "platform/render_registry.h"
#include "platform/world.h"

namespace engine {

void Light::Fields(FieldVisitor& f) {
  f("Type", Type);
  f("LightColor", LightColor);
  f("Intensity", Intensity);
  f("Range", Range);
}

void Light::OnEnable() { JoinFacility<RenderRegistry>(*this); }

void Light::OnDisable() { LeaveFacility<RenderRegistry>(*this); }

}  // namespace engine
