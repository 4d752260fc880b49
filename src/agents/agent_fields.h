#pragma once
// How scene files and log lines write the agents' enumerations and records: the agent type and
// action states by name, capabilities as names joined by commas ("Move, Jump") or a number, the
// parameter records as objects of their fields.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "agents/agent.h"
#include "agents/record_fields.h"
#include "platform/fields.h"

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
struct engine::FieldCodec<padvinder::Agent::Capabilities> {
  static void Read(padvinder::Agent::Capabilities& f, const Json& j, FieldReadContext& c);
  static Json Write(const padvinder::Agent::Capabilities& f, FieldWriteContext& c);
};

template <>
struct engine::FieldCodec<padvinder::Agent::AgentParticles>
    : padvinder::RecordFieldCodec<padvinder::Agent::AgentParticles> {};

template <>
struct engine::FieldCodec<padvinder::Agent::AgentParameters>
    : padvinder::RecordFieldCodec<padvinder::Agent::AgentParameters> {};

namespace padvinder {

// The name of an enumeration value as log lines write it ("Idle", "Platform"), or its number
// when it has none.
template <class E>
[[nodiscard]] std::string EnumName(E value) {
  const auto index = static_cast<std::size_t>(value);
  const auto& names = engine::EnumNames<E>::Names;
  return index < std::size(names) ? names[index] : std::to_string(static_cast<std::int64_t>(value));
}

}  // namespace padvinder
