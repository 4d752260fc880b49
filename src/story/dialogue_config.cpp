/*
 * Reads and writes one chain of tutorial panels as scene JSON by handing its list of panel handles
 * to the chain functions that the dialogue panels' chains use too.
 */
#include "story/dialogue_config.h"

#include "platform/json.h"
#include "story/chain_codec.h"
#include "story/tuto_behavior.h"

namespace engine {

void FieldCodec<padvinder::DialogueConfig>::Read(padvinder::DialogueConfig& f, const Json& j, FieldReadContext& c) {
  padvinder::ReadChain(f._dialogues, j, c);
}

void FieldCodec<padvinder::DialogueConfig>::WriteTo(const padvinder::DialogueConfig& f, Json& out,
                                                    FieldWriteContext& c) {
  out = padvinder::WriteChain(f._dialogues, c);
}

}  // namespace engine
