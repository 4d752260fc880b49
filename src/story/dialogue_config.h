#pragma once
// One chain of tutorial panels, in the order they are played. Written in a scene as
// {"Dialogues": ["path/to/Panel1", ...]}.

#include <vector>

#include "platform/fields.h"
#include "platform/json_fwd.h"
#include "platform/object.h"

namespace padvinder {

class TutoBehavior;

class DialogueConfig {
 public:
  std::vector<engine::Ref<TutoBehavior>> _dialogues;

  [[nodiscard]] const std::vector<engine::Ref<TutoBehavior>>& Dialogues() const { return _dialogues; }
};

}  // namespace padvinder

namespace engine {
template <>
struct FieldCodec<padvinder::DialogueConfig>
    : WriteByValue<FieldCodec<padvinder::DialogueConfig>, padvinder::DialogueConfig> {
  static void Read(padvinder::DialogueConfig& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const padvinder::DialogueConfig& f, Json& out, FieldWriteContext& c);
};
}  // namespace engine
