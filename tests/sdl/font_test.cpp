/*
 * Checks the bundled fonts and how the font library fails. The parameterised test opens each face
 * from the project's content and collects the code points it has no glyph for, so one failure
 * names them all. The other test asks a library over a scratch directory for a font that is
 * absent, then for one that is junk.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // The view ends before the array's terminating zero; looping over the array itself would also
  // look up code point 0.
  for (const char32_t c : std::u32string_view(DutchLetters)) {
    if (TTF_GlyphIsProvided32(font, c) == 0) missing += std::to_string(static_cast<unsigned>(c)) + " ";
  }
  EXPECT_EQ(missing, "") << "code points missing from " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Faces, BundledFontTest,
                         testing::Values(engine::sdl::FontLibrary::RegularPath, engine::sdl::FontLibrary::BoldPath));

TEST(FontLibraryTest, MissingOrJunkFontsAreWarnedOnceAsSuchAndGiveNoFont) {
  struct Case {
    const char* content;  // of the regular font file; nullptr: no file
    std::string warning;
  };
  testing_support::TempDir dir;
  const std::string regular = (dir.Path() / engine::sdl::FontLibrary::RegularPath).string();
  const Case cases[] = {
      {nullptr, "Font missing: Fonts/Comfortaa-Regular.ttf in " + dir.Path().string() + "; texts are drawn as bars"},
      {"not a font \x01", "Font " + regular + " unreadable ("},
  };
  // Order matters: the directory is shared, so the case without a file has to run before the one
  // that writes it.
  for (const Case& c : cases) {
    if (c.content != nullptr) dir.Write(engine::sdl::FontLibrary::RegularPath, c.content);
    engine::Resources resources(dir.Path());
    engine::LogCapture log;
    engine::sdl::FontLibrary fonts(resources);
    EXPECT_EQ(fonts.Get(false, 20), nullptr);
    // A second size asks for the same file again and must not add a second warning.
    EXPECT_EQ(fonts.Get(false, 30), nullptr);
    std::vector<std::string> regularWarnings;
    for (const std::string& text : log.Texts()) {
      // The bold file is never written here either, so only messages naming the regular one count.
      if (text.find("Regular") != std::string::npos) regularWarnings.push_back(text);
    }
    ASSERT_EQ(regularWarnings.size(), 1u) << c.warning;
    EXPECT_TRUE(regularWarnings[0].starts_with(c.warning)) << regularWarnings[0];
  }
}

}  // namespace
