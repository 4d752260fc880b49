#pragma once
// How a chain of panels reads and writes in a scene: {"Dialogues": [panel paths]}.

#include <vector>

#include "platform/fields.h"
#include "platform/object.h"

namespace padvinder {

template <class Panel>
void ReadChain(std::vector<engine::Ref<Panel>>& panels, const engine::Json& j, engine::FieldReadContext& c) {
  if (!j.is_object() || !j.contains("Dialogues") || j.size() != 1) {
    throw engine::FieldError("expected a chain {\"Dialogues\": [panel paths]}");
  }
  engine::FieldCodec<std::vector<engine::Ref<Panel>>>::Read(panels, j.at("Dialogues"), c);
}

template <class Panel>
engine::Json WriteChain(const std::vector<engine::Ref<Panel>>& panels, engine::FieldWriteContext& c) {
  return {{"Dialogues", engine::FieldCodec<std::vector<engine::Ref<Panel>>>::Write(panels, c)}};
}

}  // namespace padvinder
