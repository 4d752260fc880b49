#pragma once
// A one-line text entry. A click focuses it; while focused it takes the text typed, Backspace
// removes the last character and Return ends the edit, as does selecting anything else or
// disabling it: the end of an edit raises OnEndEdit with the text. A password field shows one
// '*' per character. Its TextComponent shows what it holds (with a caret while focused), its
// Placeholder (a hint such as "Naam") only while it is empty and not focused.

#include <string>

#include "platform/event.h"
#include "platform/fields.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace engine {
class Input;
}  // namespace engine

namespace engine::ui {

enum class ContentType { Standard, Password };

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ContentType> {
  static constexpr const char* Names[] = {"standard", "password"};
};
}  // namespace engine

namespace engine::ui {

class InputField : public Selectable {
 public:
  ui::ContentType ContentType = ui::ContentType::Standard;
  // Most characters it takes; 0 for no limit.
  int CharacterLimit = 0;
  Text* TextComponent = nullptr;
  Graphic* Placeholder = nullptr;
  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

  void Fields(FieldVisitor& f) override {
    Selectable::Fields(f);
    f("Text", _text);
    f("ContentType", ContentType);
    f("CharacterLimit", CharacterLimit);
    f("TextComponent", TextComponent);
    f("Placeholder", Placeholder);
  }

  [[nodiscard]] const std::string& GetText() const { return _text; }
  // Raises OnValueChanged when the text changes; cut to CharacterLimit.
  void SetText(std::string text);
  // What the field shows: the text, or its mask.
  [[nodiscard]] std::string DisplayText() const;

  [[nodiscard]] bool IsFocused() const { return _focused; }
  void ActivateInputField();
  // Ends the edit (OnEndEdit) if one was under way.
  void DeactivateInputField();
  // The keys of this frame, while focused (the event system passes them on).
  void TakeKeys(const Input& input);

  void OnPointerClick(const PointerEvent& event) override;
  void OnDeselect() override { DeactivateInputField(); }

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override { DeactivateInputField(); }

 private:
  void Show();

  std::string _text;
  bool _focused = false;
};

}  // namespace engine::ui
