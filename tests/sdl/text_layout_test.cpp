#include "backends/sdl/text_layout.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::sdl::StyledRun;
using engine::sdl::TextLayout;
using engine::ui::TextAnchor;

namespace {

// Ten pixels a letter at size 10 (bold a letter wider); ascent 8 and line height 12 per 10.
class FakeMetrics final : public engine::sdl::FontMetrics {
 public:
  float Width(const std::string& text, bool bold, int size) override {
    return static_cast<float>(text.size()) * (bold ? 12.0f : 10.0f) * static_cast<float>(size) / 10.0f;
  }
  float Ascent(bool, int size) override { return 0.8f * static_cast<float>(size); }
  float LineHeight(bool, int size) override { return 1.2f * static_cast<float>(size); }
};

std::vector<StyledRun> Plain(const std::string& text) { return {{text, false, 10, Color::white}}; }

std::vector<TextLayout::Piece> Lay(const std::vector<StyledRun>& runs, float width, float height,
                                   TextAnchor anchor = TextAnchor::UpperLeft) {
  FakeMetrics metrics;
  return TextLayout::Lay(runs, {width, height}, anchor, 10, metrics);
}

struct Placed {
  std::string Text;
  float X, Top;
};

std::vector<Placed> Placement(const std::vector<TextLayout::Piece>& pieces) {
  std::vector<Placed> out;
  for (const auto& p : pieces) out.push_back({p.Text, p.X, p.Top});
  return out;
}

void ExpectPlacement(const std::vector<TextLayout::Piece>& pieces, const std::vector<Placed>& expected) {
  const auto got = Placement(pieces);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Text, expected[i].Text) << i;
    EXPECT_FLOAT_EQ(got[i].X, expected[i].X) << i;
    EXPECT_FLOAT_EQ(got[i].Top, expected[i].Top) << i;
  }
}

TEST(TextLayoutTest, WrapsAtWordsAndBreaksAtNewlines) {
  struct Case {
    const char* Name;
    std::string Text;
    float Width;
    std::vector<Placed> Expected;
  };
  const Case cases[] = {
      {"fits", "aa bb", 100, {{"aa bb", 0, 0}}},
      {"wraps before the word that does not fit", "aa bb cc", 50, {{"aa bb", 0, 0}, {"cc", 0, 12}}},
      {"the space at the break goes", "aaaa bbbb", 45, {{"aaaa", 0, 0}, {"bbbb", 0, 12}}},
      {"a word longer than the line stays whole", "aaaaaaaa b", 30, {{"aaaaaaaa", 0, 0}, {"b", 0, 12}}},
      {"newline, and an empty line keeps its height", "aa\n\nbb", 100, {{"aa", 0, 0}, {"bb", 0, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectPlacement(Lay(Plain(c.Text), c.Width, 100), c.Expected);
  }
}

TEST(TextLayoutTest, AlignsTheBlockInItsBox) {
  // "aa" is 20 wide and 12 high in a 100 x 40 box.
  struct Case {
    TextAnchor Anchor;
    float X, Top;
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},      {TextAnchor::UpperRight, 80, 0},
                        {TextAnchor::MiddleCenter, 40, 14}, {TextAnchor::LowerCenter, 40, 28},
                        {TextAnchor::LowerRight, 80, 28},   {TextAnchor::MiddleLeft, 0, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Anchor));
    ExpectPlacement(Lay(Plain("aa"), 100, 40, c.Anchor), {{"aa", c.X, c.Top}});
  }
  // Each line on its own: the short one centred under the long one.
  ExpectPlacement(Lay(Plain("aaaa\nbb"), 100, 24, TextAnchor::UpperCenter), {{"aaaa", 30, 0}, {"bb", 40, 12}});
}

TEST(TextLayoutTest, LinesThatDoNotFitBelowAreLeftOutButTheFirstAlwaysShows) {
  ExpectPlacement(Lay(Plain("aa bb cc"), 20, 25), {{"aa", 0, 0}, {"bb", 0, 12}});
  ExpectPlacement(Lay(Plain("aa bb"), 20, 5), {{"aa", 0, 0}});
}

TEST(TextLayoutTest, StylesShareLinesAndABaseline) {
  // "<b>Pad</b>vinder <size=20>groot</size>": one word across two styles, then a bigger one.
  const std::vector<StyledRun> runs = {
      {"Pad", true, 10, Color::yellow}, {"vinder ", false, 10, Color::white}, {"groot", false, 20, Color::white}};
  const auto pieces = Lay(runs, 300, 100);
  // The big run's ascent (16) sets the line's baseline; the small pieces sit on it.
  ExpectPlacement(pieces, {{"Pad", 0, 8}, {"vinder ", 36, 8}, {"groot", 106, 0}});
  EXPECT_TRUE(pieces[0].Bold);
  EXPECT_TRUE(pieces[0].Tint == Color::yellow);
  EXPECT_EQ(pieces[2].Size, 20);
  // A word made of two styles moves to the next line as a whole.
  ExpectPlacement(Lay(runs, 60, 100), {{"Pad", 0, 0}, {"vinder", 36, 0}, {"groot", 0, 12}});
}

}  // namespace
