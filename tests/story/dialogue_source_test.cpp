// Dialogue panels written in a level source: the compiler reads their chains (what it refuses is
// in tests/levels/level_model_test.cpp).

#include <gtest/gtest.h>

#include <string>

#include "level-compiler/level_model_builder.h"
#include "level-compiler/level_source.h"

namespace padvinder::level_compiler {
namespace {

LevelModel Compile(const std::string& body) {
  return LevelModelBuilder::Build(
      LevelSource::Parse("scene 01_Orion_02\nworld Orion\nmap 0\n|S.a\nspot a floor\n" + body, "test.level"));
}

// "after Hallo" on the second panel is stored as Next on the first. Only the first has an opener;
// the second keeps the empty ID, as its predecessor opens it. Spot a becomes grid point (1, 0, 0).
TEST(DialogueSourceTest, AChainIsOpenedByItsInfoPointAndLinksItsPanels) {
  const LevelModel model = Compile(
      "info ID_Info01 a\n"
      "dialogue Hallo Buck ID_Info01\nsay Hallo daar!\nsay Kijk eens.\n"
      "dialogue Dag Drone after Hallo endlevel\nsay Piep!\n");
  ASSERT_EQ(model.Dialogues.size(), 2u);
  const DialoguePanelSource& first = model.Dialogues[0];
  EXPECT_EQ(first.Opener, ID::ID_Info01);
  EXPECT_EQ(first.LinkedGridPoint, engine::Vector3(1, 0, 0));
  EXPECT_EQ(first.Next, "Dag");
  EXPECT_EQ(first.Lines, (std::vector<std::string>{"Hallo daar!", "Kijk eens."}));
  EXPECT_EQ(model.Dialogues[1].Opener, ID{});
  EXPECT_TRUE(model.Dialogues[1].EndLevel);
}

TEST(DialogueSourceTest, TutorialPanelsChainLikeDialoguesAndTheHintLineIsKept) {
  const LevelModel model = Compile(
      "info ID_Info00 S\nhint\n"
      "tuto Lopen Buck ID_Info00\nsay Tik op een tegel.\nsay Dan loop je erheen.\n"
      "tuto Kijken Jim after Lopen\nsay Veeg over het scherm.\n");
  ASSERT_EQ(model.Dialogues.size(), 2u);
  EXPECT_TRUE(model.Dialogues[0].Tutorial);
  EXPECT_TRUE(model.Dialogues[1].Tutorial);
  EXPECT_EQ(model.Dialogues[0].Next, "Kijken");
  EXPECT_EQ(model.Dialogues[0].LineNumbers, (std::vector<int>{9, 10}));
  EXPECT_EQ(model.HintLine, 7);
}

}  // namespace
}  // namespace padvinder::level_compiler
