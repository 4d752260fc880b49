#include "story/dialogue_config.h"

#include "story/chain_codec.h"
#include "story/tuto_behavior.h"

namespace engine {

void FieldCodec<padvinder::DialogueConfig>::Read(padvinder::DialogueConfig& f, const Json& j, FieldReadContext& c) {
  padvinder::ReadChain(f._dialogues, j, c);
}

Json FieldCodec<padvinder::DialogueConfig>::Write(const padvinder::DialogueConfig& f, FieldWriteContext& c) {
  return padvinder::WriteChain(f._dialogues, c);
}

}  // namespace engine
