/*
 * Fits the shared typing loop to rich text: a markup tag goes out as one step, and a finished
 * sentence is cut by its content instead of its length.
 */
#include "story/text_animator_tm_pro.h"

#include "platform/log.h"
#include "story/text_characters.h"

namespace padvinder {

void TextAnimatorTMPro::Fields(engine::FieldVisitor& f) {
  TextAnimatorBase::Fields(f);
  f("_TextToAnimate", _assignedText);
}

void TextAnimatorTMPro::ShowMenuText() {
  StopTyping();
  Show(strToDisplay);
  // Init leaves the element transparent, so setting the text alone would show nothing.
  if (engine::ui::Text* text = TextToAnimate()) text->CrossFadeAlpha(1, 0, true);
}

engine::ui::Text* TextAnimatorTMPro::FindText(TutoPanel* /*panel*/) const {
  return _assignedText != nullptr ? _assignedText : GetComponent<engine::ui::Text>();
}

void TextAnimatorTMPro::DropSentence(std::string& text, const std::string& sentence) const {
  // Leaves the break in front, which the next line removes: "Hoi\Dag" becomes "\Dag", then "Dag".
  TextCharacters::ReplaceAll(text, sentence, "");
  if (!text.empty() && text.front() == SentenceBreak) text.erase(0, 1);
}

std::size_t TextAnimatorTMPro::TypedRun(std::string_view rest) const {
  // For "<b>Hoi" the step is 3 bytes. A '<' without a later '>' is typed as an ordinary character.
  const std::size_t close = rest.front() == '<' ? rest.find('>') : std::string_view::npos;
  if (close == std::string_view::npos) return TextAnimatorBase::TypedRun(rest);
  const std::size_t length = close + 1;
  engine::Log::Info("Length : " + std::to_string(length));
  engine::Log::Info("str : " + std::string(rest.substr(length)));
  return length;
}

}  // namespace padvinder
