#pragma once
// How scene files and log lines write the agents' enumerations and records: the agent type and
// action states by name, capabilities as names joined by commas ("Move, Jump") or a number, the
// parameter records as objects of their fields.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "agents/agent.h"
#include "platform/fields.h"
#include "platform/json_fwd.h"

template <>
struct engine::EnumNames<padvinder::Agent::AgentType> {
  static constexpr const char* Names[] = {"enemy", "player", "drone"};
};

template <>
struct engine::EnumNames<padvinder::Agent::AgentActionState> {
  static constexpr const char* Names[] = {"Spawn",      "Idle",         "MoveStart", "Moving",     "MoveEnd",
                                          "TeleportUp", "TeleportDown", "Lever",     "BoostStart", "Boosting",
                                          "BoostEnd",   "JumpStart",    "Jumping",   "JumpEnd",    "Dead"};
};

template <>
struct engine::FieldCodec<padvinder::Agent::Capabilities>
    : engine::WriteByValue<engine::FieldCodec<padvinder::Agent::Capabilities>, padvinder::Agent::Capabilities> {
  static void Read(padvinder::Agent::Capabilities& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const padvinder::Agent::Capabilities& f, Json& out, FieldWriteContext& c);
};

template <>
struct engine::FieldCodec<padvinder::Agent::AgentParticles>
    : engine::RecordFieldCodec<padvinder::Agent::AgentParticles> {};

template <>
struct engine::FieldCodec<padvinder::Agent::AgentParameters>
    : engine::RecordFieldCodec<padvinder::Agent::AgentParameters> {};

namespace padvinder {

using engine::EnumName;

}  // namespace padvinder
