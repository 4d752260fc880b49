/*
 * Turns text with b, color and size tags into runs of plain text that each have one style.
 * Characters gather in a pending buffer; an accepted tag first flushes that buffer under the style
 * in force so far, then changes the style. Whatever is not accepted as a tag stays in the text as
 * written.
 */
#include "platform/ui/rich_text.h"

#include <charconv>

namespace engine::ui {
namespace {

enum class Tag { Bold, Color, Size };

struct Style {
  int Bold = 0;  // open <b> tags
  // The innermost open colour is last, so closing it brings back the enclosing one.
  std::vector<engine::Color> Colors;
  std::vector<int> Sizes;
};

class Parser {
 public:
  std::vector<TextRun> Run(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
      // A refused tag costs only its '<'. In "<<b>x" the first inside is "<b", so one '<' is kept
      // and the next pass finds the real tag.
      if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
      _pending += text[i++];
    }
    Flush();
    return std::move(_runs);
  }

 private:
  // Takes a tag's inside ("b", "/color", "size=20"); false when it is not one of ours.
  bool Apply(std::string_view tag) {
    if (tag == "b") {
      Flush();
      ++_style.Bold;
      return true;
    }
    if (tag == "/b") return Close(Tag::Bold);
    if (tag == "/color") return Close(Tag::Color);
    if (tag == "/size") return Close(Tag::Size);
    if (tag.starts_with("color=")) {
      std::string value(Unquote(tag.substr(6)));
      engine::Color c;
      // Checked before the flush, so a refused tag changes nothing.
      if (!engine::Color::FromHex(value.c_str(), c)) return false;
      Flush();
      _style.Colors.push_back(c);
      return true;
    }
    if (tag.starts_with("size=")) {
      const std::string_view value = Unquote(tag.substr(5));
      int size = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
      // The number must fill the whole value: "20px" stops at 'p' and is refused, as are 0 and
      // negatives.
      if (error != std::errc() || end != value.data() + value.size() || size <= 0) return false;
      Flush();
      _style.Sizes.push_back(size);
      return true;
    }
    return false;
  }

  static std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      return v.substr(1, v.size() - 2);
    return v;
  }

  // A closing tag with nothing open is swallowed.
  bool Close(Tag tag) {
    Flush();
    if (tag == Tag::Bold && _style.Bold > 0) --_style.Bold;
    if (tag == Tag::Color && !_style.Colors.empty()) _style.Colors.pop_back();
    if (tag == Tag::Size && !_style.Sizes.empty()) _style.Sizes.pop_back();
    return true;
  }

  void Flush() {
    if (_pending.empty()) return;
    TextRun run;
    run.Bold = _style.Bold > 0;
    if (!_style.Colors.empty()) run.Color = _style.Colors.back();
    // Size 0 stands for no open size tag.
    run.Size = _style.Sizes.empty() ? 0 : _style.Sizes.back();
    run.Text = std::move(_pending);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    _pending.clear();
    // Equal neighbours merge: "a<b></b>b" gives the single run "ab".
    if (!_runs.empty() && _runs.back().Bold == run.Bold && _runs.back().Color == run.Color &&
        _runs.back().Size == run.Size) {
      _runs.back().Text += run.Text;
    } else {
      _runs.push_back(std::move(run));
    }
  }

  Style _style;
  std::string _pending;
  std::vector<TextRun> _runs;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) { return Parser().Run(text); }

std::string RichText::Strip(std::string_view text) {
  std::string plain;
  for (const TextRun& run : Parse(text)) plain += run.Text;
  return plain;
}

}  // namespace engine::ui
