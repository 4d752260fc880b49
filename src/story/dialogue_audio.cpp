/*
 * Reads and writes a dialogue line as a JSON object. Read refuses unknown keys first, then passes
 * the known ones to ReadKey, which leaves the field of an absent key as it was. Clip takes no
 * part, since it is loaded from Sound.
 */
#include "story/dialogue_audio.h"

#include "platform/json.h"

namespace engine {

namespace {

template <class T>
void ReadKey(const Json& j, const char* key, T& field, FieldReadContext& c) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  try {
    FieldCodec<T>::Read(field, *it, c);
  } catch (const FieldError& e) {
    // The key is put in front of the codec's message, so the error says which member of the line
    // failed.
    throw FieldError(std::string("'") + key + "': " + e.what());
  }
}

}  // namespace

void FieldCodec<padvinder::DialogueAudio>::Read(padvinder::DialogueAudio& f, const Json& j, FieldReadContext& c) {
  if (!j.is_object()) throw FieldError("expected a line {\"TextToDisplay\", \"Sound\", ...}");
  for (const auto& [key, value] : j.items()) {
    if (key != "TextToDisplay" && key != "Sound" && key != "SoundDelay" && key != "TextDelay" &&
        key != "DelayBeforeErase") {
      throw FieldError("unknown key '" + key + "' in a line");
    }
  }
  ReadKey(j, "TextToDisplay", f.TextToDisplay, c);
  // Null stands for no clip, the form WriteTo gives an empty Sound, so it is skipped rather than
  // read as a string.
  if (const auto sound = j.find("Sound"); sound != j.end() && !sound->is_null()) ReadKey(j, "Sound", f.Sound, c);
  ReadKey(j, "SoundDelay", f.SoundDelay, c);
  ReadKey(j, "TextDelay", f.TextDelay, c);
  ReadKey(j, "DelayBeforeErase", f.DelayBeforeErase, c);
}

void FieldCodec<padvinder::DialogueAudio>::WriteTo(const padvinder::DialogueAudio& f, Json& out, FieldWriteContext&) {
  out = Json{{"TextToDisplay", f.TextToDisplay},
             {"Sound", f.Sound.empty() ? Json(nullptr) : Json(f.Sound)},
             {"SoundDelay", f.SoundDelay},
             {"TextDelay", f.TextDelay},
             {"DelayBeforeErase", f.DelayBeforeErase}};
}

}  // namespace engine
