/*
 * Maps agent settings to and from JSON. The Fields methods hand each member to a visitor under its
 * key, while the Capabilities codec handles a whole mask through one table of names.
 * AgentParameters ties these together, as it visits both a particle record and a capability mask.
 */
#include "agents/agent_fields.h"

#include <array>
#include <cstdint>

#include "grid/enum_text.h"
#include "platform/json.h"
#include "platform/particle_system.h"

namespace padvinder {
namespace {

using Capabilities = Agent::Capabilities;

// Shared by Parse and FormatFlags, so a new capability needs a row here before it can be read by
// name.
constexpr std::array<EnumText::Name, 5> CapabilityNames{{
    {"Move", static_cast<std::int32_t>(Capabilities::Move)},
    {"Jump", static_cast<std::int32_t>(Capabilities::Jump)},
    {"Boost", static_cast<std::int32_t>(Capabilities::Boost)},
    {"Teleport", static_cast<std::int32_t>(Capabilities::Teleport)},
    {"Trigger", static_cast<std::int32_t>(Capabilities::Trigger)},
}};

}  // namespace

void Agent::AgentParticles::Fields(engine::FieldVisitor& f) {
  f("WalkParticle", WalkParticle);
  f("BoostParticle", BoostParticle);
  f("TeleportParticle", TeleportParticle);
  f("Spawn", Spawn);
}

// The keys are part of the data format, spelling included, so a member can be renamed but its
// string must stay.
void Agent::AgentParameters::Fields(engine::FieldVisitor& f) {
  f("MoveSpeed", MoveSpeed);
  f("RotationSpeed", RotationSpeed);
  f("DiagonalSpeedMultiplier", DiagonalSpeedMultiplier);
  f("JumpSpeed", JumpSpeed);
  f("JumpHeigth", JumpHeigth);
  f("JumpLengthMultiplier", JumpLengthMultiplier);
  f("CanChain", CanChain);
  f("CurveStart", CurveStart);
  f("CurveEnd", CurveEnd);
  f("CurveBoost", CurveBoost);
  f("curveJumpForward", curveJumpForward);
  f("curveJumpHeigth", curveJumpHeigth);
  f("Particles", Particles);
  f("Type", Type);
  f("CapabilitiesMask", CapabilitiesMask);
}

}  // namespace padvinder

void engine::FieldCodec<padvinder::Agent::Capabilities>::Read(padvinder::Agent::Capabilities& f, const Json& j,
                                                              FieldReadContext& /*c*/) {
  // A number becomes the mask as it stands, without passing through the name table.
  if (j.is_number_integer()) {
    f = static_cast<padvinder::Agent::Capabilities>(j.get<std::int32_t>());
    return;
  }
  if (!j.is_string()) throw FieldError("expected capability names or a number");
  const auto mask = padvinder::EnumText::Parse(j.get<std::string>(), padvinder::CapabilityNames);
  if (!mask) throw FieldError("unknown capability in '" + j.get<std::string>() + "'");
  // Reached only after a successful parse; on either error `f` keeps its earlier value.
  f = static_cast<padvinder::Agent::Capabilities>(*mask);
}

void engine::FieldCodec<padvinder::Agent::Capabilities>::WriteTo(const padvinder::Agent::Capabilities& f, Json& out,
                                                                 FieldWriteContext& /*c*/) {
  // Formats through the name table even if the mask was read as a number.
  out = padvinder::EnumText::FormatFlags(static_cast<std::int32_t>(f), padvinder::CapabilityNames);
}
