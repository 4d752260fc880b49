#pragma once
// One chain of dialogue panels, in the order they are played. Written in a scene as
// {"Dialogues": ["path/to/Panel1", "path/to/Panel2"]}.

#include <vector>

#include "platform/fields.h"
#include "platform/json_fwd.h"
#include "platform/object.h"

namespace padvinder {

class DialogueBehavior;

class DialogueConfigiguration {
 public:
  std::vector<engine::Ref<DialogueBehavior>> _dialogues;

  [[nodiscard]] const std::vector<engine::Ref<DialogueBehavior>>& Dialogues() const { return _dialogues; }
};

}  // namespace padvinder

namespace engine {
template <>
struct FieldCodec<padvinder::DialogueConfigiguration>
    : WriteByValue<FieldCodec<padvinder::DialogueConfigiguration>, padvinder::DialogueConfigiguration> {
  static void Read(padvinder::DialogueConfigiguration& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const padvinder::DialogueConfigiguration& f, Json& out, FieldWriteContext& c);
};
}  // namespace engine
