/*
 * Edits UTF-8 text and shows it with a cursor mark while focused. A click gives focus, then
 * TakeKeys applies the typed keys through SetText, which cuts to the limit, redraws and reports
 * the change.
 */
#include "platform/ui/input_field.h"

#include "platform/input.h"

namespace engine::ui {
namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx: "é" is C3 A9, and only A9
// matches.
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters, not bytes: a Dutch "é" is one character and one '*'.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += Continues(c) ? 0 : 1;
  return count;
}

// The first `count` characters of `text`.
std::string_view Head(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    // Stops at a first byte, so a character is never split: two characters of "né!" are 3 bytes.
    if (!Continues(text[i]) && seen++ == count) break;
  }
  return text.substr(0, i);
}

}  // namespace

void InputField::SetText(std::string text) {
  if (CharacterLimit > 0) text = std::string(Head(text, static_cast<std::size_t>(CharacterLimit)));
  // Typing past the limit therefore raises no change event.
  if (text == _text) return;
  _text = std::move(text);
  Show();
  OnValueChanged.Raise(_text);
}

void InputField::Show() {
  if (TextComponent != nullptr) TextComponent->SetText(DisplayText() + (_focused ? "|" : ""));
  if (Placeholder != nullptr) Placeholder->GetGameObject().SetActive(_text.empty() && !_focused);
}

std::string InputField::DisplayText() const {
  return ContentType == ui::ContentType::Password ? std::string(Characters(_text), '*') : _text;
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  _focused = true;
  Show();
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so a handler that deactivates the field again doesn't raise it
  // twice.
  _focused = false;
  Show();
  OnEndEdit.Raise(_text);
}

void InputField::TakeKeys(const Input& input) {
  if (!_focused) return;
  std::string text = _text + input.TypedText();
  // Comes after the typed text, so it removes the last character typed in this same frame.
  if (input.GetKeyDown(Key::Backspace)) {
    const std::size_t count = Characters(text);
    text = std::string(Head(text, count > 0 ? count - 1 : 0));
  }
  SetText(std::move(text));
  if (input.GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) { ActivateInputField(); }

}  // namespace engine::ui
