#pragma once
// One line of a dialogue panel: its text, its voice clip and the waits around them. Written in a
// scene as {"TextToDisplay", "Sound", "SoundDelay", "TextDelay", "DelayBeforeErase"}; the clip
// is a resource path that the panel loads when it is created, so a missing clip is a log line
// naming the panel and the line is typed without voice.

#include <memory>
#include <string>

#include "platform/audio_clip.h"
#include "platform/fields.h"
#include "platform/json_fwd.h"

namespace padvinder {

struct DialogueAudio {
  // The line; may hold the placeholder "<rank>".
  std::string TextToDisplay;
  // Resource path of the voice clip ("Voices/..."); empty for none.
  std::string Sound;
  float SoundDelay = 0;
  float TextDelay = 0;
  // Wait after the line (and its clip) before the next line or the closing.
  float DelayBeforeErase = 0;
  // The clip of Sound, loaded by the panel.
  std::shared_ptr<const engine::AudioClip> Clip;
};

}  // namespace padvinder

namespace engine {
template <>
struct FieldCodec<padvinder::DialogueAudio>
    : WriteByValue<FieldCodec<padvinder::DialogueAudio>, padvinder::DialogueAudio> {
  static void Read(padvinder::DialogueAudio& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const padvinder::DialogueAudio& f, Json& out, FieldWriteContext& c);
};
}  // namespace engine
