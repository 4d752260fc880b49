#pragma once
// Typed-out text on a plain UI text: the tutorial panels' texts (typed into the panel's text
// box, with a voice clip per sentence) and the in-level menu's labels and score counter.

#include "story/text_animator_base.h"

namespace padvinder {

class TextAnimator final : public TextAnimatorBase {
 public:
  // A tap on the text; ignored unless `force`.
  void ShowAllText(bool force);

 protected:
  [[nodiscard]] engine::ui::Text* FindText(TutoPanel* panel) const override;
  [[nodiscard]] bool UsesTutoVoice() const override { return true; }
  void DropSentence(std::string& text, const std::string& sentence) const override;
  [[nodiscard]] int FirstCountedValue(int from) const override { return from; }
};

}  // namespace padvinder
