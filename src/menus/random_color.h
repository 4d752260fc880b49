#pragma once
// The button beside a colour wheel that spins it to a random colour: pressing its collider tints
// it and lights its label, releasing it starts the spin.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/ui/text.h"

namespace engine::ui {

class Text;
struct PointerEvent;
}  // namespace engine::ui

namespace padvinder {

class CircleRotation;

class RandomColor final : public engine::Component {
 public:
  CircleRotation* ColorSelector = nullptr;
  engine::ui::Text* RandomText = nullptr;
  // The tint of the pressed button.
  engine::Color PressedColor{0.78f, 0.78f, 0.78f, 1};

  void Fields(engine::FieldVisitor& f) override {
    f("ColorSelector", ColorSelector);
    f("RandomText", RandomText);
    f("PressedColor", PressedColor);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Press(const engine::ui::PointerEvent& event);
  void Release(const engine::ui::PointerEvent& event);
  void Tint(engine::Color color, bool glow) const;
};

}  // namespace padvinder
