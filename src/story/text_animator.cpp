#include "story/text_animator.h"

namespace padvinder {

void TextAnimator::ShowAllText(bool force) {
  if (force) HandleTap();
}

engine::ui::Text* TextAnimator::FindText(TutoPanel* panel) const {
  return panel != nullptr ? panel->TextBox() : GetComponent<engine::ui::Text>();
}

void TextAnimator::DropSentence(std::string& text, const std::string& sentence) const {
  // The sentence and the break after it.
  text.erase(0, sentence.size() + 1);
}

}  // namespace padvinder
