#pragma once
// A text of the UI: plain, or in the rich-text subset (rich_text.h) when RichText is on.

#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::TextAnchor> {
  static constexpr const char* Names[] = {"upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
                                          "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};
};
}  // namespace engine

namespace engine::ui {

class Text : public Graphic {
 public:
  int FontSize = 14;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  bool RichText = true;

  void Fields(FieldVisitor& f) override {
    Graphic::Fields(f);
    f("Text", _text);
    f("FontSize", FontSize);
    f("Alignment", Alignment);
    f("RichText", RichText);
  }

  // The text as set, tags included.
  [[nodiscard]] const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // What is shown: the runs of the rich text, or the whole text as one run.
  [[nodiscard]] std::vector<TextRun> Runs() const;
  // What is shown, without styling.
  [[nodiscard]] std::string ShownText() const;

 private:
  std::string _text;
};

}  // namespace engine::ui
