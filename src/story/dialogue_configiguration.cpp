#include "story/dialogue_configiguration.h"

#include "story/chain_codec.h"
#include "story/dialogue_behavior.h"

namespace engine {

void FieldCodec<padvinder::DialogueConfigiguration>::Read(padvinder::DialogueConfigiguration& f, const Json& j,
                                                          FieldReadContext& c) {
  padvinder::ReadChain(f._dialogues, j, c);
}

Json FieldCodec<padvinder::DialogueConfigiguration>::Write(const padvinder::DialogueConfigiguration& f,
                                                           FieldWriteContext& c) {
  return padvinder::WriteChain(f._dialogues, c);
}

}  // namespace engine
