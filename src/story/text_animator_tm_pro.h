#pragma once
// Typed-out text on a rich-text UI text (the world information panel). A markup tag reaches the
// element whole, never letter by letter; there is no voice.

#include "story/text_animator_base.h"

namespace padvinder {

class TextAnimatorTMPro final : public TextAnimatorBase {
 public:
  // A tap on the text.
  void ShowAllText() { HandleTap(); }
  // Stops the typing and shows the whole text at once.
  void ShowMenuText();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  [[nodiscard]] engine::ui::Text* FindText(TutoPanel* panel) const override;
  [[nodiscard]] bool UsesTutoVoice() const override { return false; }
  void DropSentence(std::string& text, const std::string& sentence) const override;
  [[nodiscard]] std::size_t TypedRun(std::string_view rest) const override;
  [[nodiscard]] int FirstCountedValue(int from) const override { return from + 1; }

 private:
  // The element set in the scene; the object's own text when none is.
  engine::ui::Text* _assignedText = nullptr;
};

}  // namespace padvinder
