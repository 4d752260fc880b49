/*
 * Gives a label's text as styled runs or as plain shown text, reading tags only when RichText is
 * set.
 */
#include "platform/ui/text.h"

namespace engine::ui {

std::vector<TextRun> Text::Runs() const {
  if (RichText) return ui::RichText::Parse(_text);
  if (_text.empty()) return {};
  TextRun run;
  run.Text = _text;
  return {run};
}

std::string Text::ShownText() const { return RichText ? ui::RichText::Strip(_text) : _text; }

}  // namespace engine::ui
