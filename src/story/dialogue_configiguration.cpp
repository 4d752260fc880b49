/*
 * Reads and writes one chain of dialogue panels as scene JSON. Both directions work on the same
 * list of handles, so what WriteChain puts out has to stay in the form ReadChain takes in.
 */
#include "story/dialogue_configiguration.h"

#include "platform/json.h"
#include "story/chain_codec.h"
#include "story/dialogue_behavior.h"

namespace engine {

void FieldCodec<padvinder::DialogueConfigiguration>::Read(padvinder::DialogueConfigiguration& f, const Json& j,
                                                          FieldReadContext& c) {
  padvinder::ReadChain(f._dialogues, j, c);
}

void FieldCodec<padvinder::DialogueConfigiguration>::WriteTo(const padvinder::DialogueConfigiguration& f, Json& out,
                                                             FieldWriteContext& c) {
  out = padvinder::WriteChain(f._dialogues, c);
}

}  // namespace engine
