#pragma once
// A button: a click on it, while it is interactable, raises OnClick. PressedSprite is the picture
// its image (on the same object) shows while a finger holds it: from the press, while the finger
// stays on the button, until the finger lifts or leaves it; empty: none. A button that does not
// answer shows no pressed picture.

#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/fields.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Image;

class Button : public Selectable {
 public:
  Event<> OnClick;
  std::string PressedSprite;

  void Fields(FieldVisitor& f) override {
    Selectable::Fields(f);
    f("PressedSprite", PressedSprite);
  }

  // A finger holds it and is on it: its image shows PressedSprite.
  [[nodiscard]] bool ShowsPressed() const { return _showsPressed; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnDisable() override;

 private:
  struct Hold {
    int FingerId = 0;
    bool On = false;  // the finger is on the button
  };

  // Shows the pressed picture while a holding finger is on the button, else the picture it had.
  void ShowHolds();

  std::vector<Hold> _holds;
  bool _showsPressed = false;
  std::string _normalSprite;
};

}  // namespace engine::ui
