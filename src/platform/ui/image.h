#pragma once
// A picture (or a plain coloured rectangle) of the UI. A filled image shows only FillAmount of
// itself, cut horizontally, vertically or as a clock hand (the renderer's business; the model
// keeps the values).

#include <string>

#include "platform/fields.h"
#include "platform/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ImageType> {
  static constexpr const char* Names[] = {"simple", "filled"};
};
template <>
struct EnumNames<ui::FillMethod> {
  static constexpr const char* Names[] = {"horizontal", "vertical", "radial360"};
};
}  // namespace engine

namespace engine::ui {

class Image : public Graphic {
 public:
  // Resource path of the picture; empty for a plain rectangle.
  std::string Sprite;
  ImageType Type = ImageType::Simple;
  ui::FillMethod FillMethod = ui::FillMethod::Horizontal;

  void Fields(FieldVisitor& f) override {
    Graphic::Fields(f);
    f("Sprite", Sprite);
    f("Type", Type);
    f("FillMethod", FillMethod);
    f("FillAmount", _fillAmount);
  }

  // Between 0 and 1, whatever was set.
  [[nodiscard]] float FillAmount() const { return Mathf::Clamp01(_fillAmount); }
  void SetFillAmount(float amount) { _fillAmount = amount; }

 private:
  float _fillAmount = 1;
};

}  // namespace engine::ui
