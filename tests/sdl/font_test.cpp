#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/font_library.h"
#include "support/world_fixture.h"

namespace {

// The letters Dutch texts use beyond a-z, and the euro sign.
const char32_t DutchLetters[] = U"áéíóúàèëïöüêôçÁÉÍÓÚÀÈËÏÖÜ€";

class BundledFontTest : public testing::TestWithParam<const char*> {};

TEST_P(BundledFontTest, HasEveryLetterDutchNeeds) {
  engine::Resources resources(testing_support::ProjectContent());
  engine::sdl::FontLibrary fonts(resources);
  TTF_Font* font = fonts.Get(std::string(GetParam()) == engine::sdl::FontLibrary::BoldPath, 24);
  ASSERT_NE(font, nullptr) << GetParam();
  std::string missing;
  for (const char32_t c : std::u32string_view(DutchLetters)) {
    if (TTF_GlyphIsProvided32(font, c) == 0) missing += std::to_string(static_cast<unsigned>(c)) + " ";
  }
  EXPECT_EQ(missing, "") << "code points missing from " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Faces, BundledFontTest,
                         testing::Values(engine::sdl::FontLibrary::RegularPath, engine::sdl::FontLibrary::BoldPath));

TEST(FontLibraryTest, MissingFontsAreWarnedOnceAndGiveNoFont) {
  testing_support::TempDir empty;
  engine::Resources resources(empty.Path());
  engine::LogCapture log;
  engine::sdl::FontLibrary fonts(resources);
  EXPECT_EQ(fonts.Get(false, 20), nullptr);
  EXPECT_EQ(fonts.Get(true, 30), nullptr);
  EXPECT_EQ(log.Count("Font missing: Fonts/Comfortaa-Regular.ttf; texts are drawn as bars"), 1);
}

}  // namespace
