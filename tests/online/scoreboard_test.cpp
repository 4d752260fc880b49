// The scoreboard's template on its own: the log-in message until rows arrive, rows stacked
// with their ranks, a second leaderboard below the first, logout removing every row.

#include "online/scoreboard.h"

#include <gtest/gtest.h>

#include "app/game_components.h"
#include "online/zorvan_example.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/score_info.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

class ScoreboardTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    const auto text = engine::Files::ReadAll(testing_support::ProjectContent() / "Templates/Scoreboard.json");
    ASSERT_TRUE(text);
    // The template is copied into the fixture's own content folder. The components are registered
    // after the reset, on the world in which the board is then instantiated.
    Content().Write("Templates/Scoreboard.json", *text);
    ResetWorld();
    RegisterGameComponents(World());
    const engine::ObjectTemplate* board = World().Resources().LoadTemplate("Templates/Scoreboard");
    ASSERT_NE(board, nullptr) << testing::PrintToString(Log.Texts());
    engine::GameObject* object = World().Instantiate(*board);
    ASSERT_NE(object, nullptr) << testing::PrintToString(Log.Texts());
    Board = object->GetComponent<Scoreboard>();
    ASSERT_NE(Board, nullptr);
    Step();
  }
  // The event is static and outlives the world of one test. Without the clearing, handlers of a
  // board that is gone could be called by the next test's Raise.
  void TearDown() override { ZorvanExample::OnGetScoreBoard.Clear(); }

  // A leaderboard as the login controller hands it over.
  void Leaderboard(int rows) {
    // SetUpDico comes before the first row. Scores fall by 5000 a row: row 0 has 50000, row 2 has
    // 40000, row 12 has -10000. The last argument is true for row 12 alone, so it takes 13 rows to
    // see it, and the separator follows the tenth row, so shorter boards have none.
    Board->SetUpDico();
    for (int i = 0; i < rows; ++i) {
      ZorvanExample::OnGetScoreBoard.Raise("Speler" + std::to_string(i), 50000 - 5000 * i, i == 12);
      if (i == 9) Board->SetTextLigne();
    }
  }

  // `index` counts the children of the scroll content, separators included. It equals the row
  // number only while no separator stands before that row.
  [[nodiscard]] std::string RowText(int index, const char* child) const {
    engine::GameObject& row = Board->ScrollContent->GetChild(index)->Owner();
    return row.GetTransform().Find(child)->Owner().GetComponent<engine::ui::Text>()->GetText();
  }

  Scoreboard* Board = nullptr;
};

// Nothing is raised here: this is the state the board has after the single frame of SetUp.
TEST_F(ScoreboardTest, ShowsOnlyTheLoginMessageUntilRowsArrive) {
  EXPECT_TRUE(Board->LogginMessage->ActiveSelf());
  EXPECT_FALSE(Board->ScoreboardText->ActiveSelf());
  EXPECT_EQ(Board->ScrollContent->ChildCount(), 0);
  for (engine::GameObject* heading : Board->BoardTexts) EXPECT_FALSE(heading->ActiveSelf());
}

TEST_F(ScoreboardTest, RowsShowNameScoreAndRankStackedDownwards) {
  Leaderboard(3);
  EXPECT_FALSE(Board->LogginMessage->ActiveSelf());
  ASSERT_EQ(Board->ScrollContent->ChildCount(), 3);
  EXPECT_EQ(RowText(0, "Name"), "Speler0");
  EXPECT_EQ(RowText(0, "RankName"), "Orion Vloot Admiraal");
  EXPECT_EQ(RowText(2, "Score"), "40000");
  EXPECT_EQ(RowText(2, "RankNumber"), "10");
  // Reads the position anew for a given row. A larger y is higher up, so the values must fall from
  // row to row.
  const auto y = [&](int i) {
    return Board->ScrollContent->GetChild(i)->Owner().GetComponent<engine::ui::RectTransform>()->AnchoredPosition.y;
  };
  EXPECT_GT(y(0), y(1));
  EXPECT_GT(y(1), y(2));
}

// Each call runs SetUpDico again, and the rank pictures must come out the same, with ten entries
// and no more. Two boards of two rows make four children, as neither reaches the separator after
// row ten.
TEST_F(ScoreboardTest, ASecondLeaderboardGoesBelowTheFirstAndTheRankPicturesAreSetOnce) {
  Leaderboard(2);
  const auto pictures = Board->RankDico;
  Leaderboard(2);
  EXPECT_EQ(Board->ScrollContent->ChildCount(), 4);
  EXPECT_EQ(Board->RankDico, pictures);
  EXPECT_EQ(Board->RankDico.size(), 10u);
  EXPECT_EQ(Board->RankDico.at(2000), "Textures/Ranks/Rank01");
}

TEST_F(ScoreboardTest, LogoutRemovesEveryRowAndBothSeparators) {
  // Stands in the content before any row, so that the logout has two separators to remove: 1 on
  // top + 12 rows + 1 after the tenth = 14 children.
  World().CreateObject("SeparatorTop", Board->ScrollContent);
  Leaderboard(12);
  EXPECT_EQ(Board->ScrollContent->ChildCount(), 14);
  Board->Logout();
  // The children are counted a frame after the logout, which gives their removal time to take
  // effect.
  Step();
  EXPECT_EQ(Board->ScrollContent->ChildCount(), 0);
  EXPECT_TRUE(Board->LogginMessage->ActiveSelf());
  EXPECT_EQ(Board->LoginButtonText->GetText(), "INLOGGEN");
}

TEST_F(ScoreboardTest, LogoutTakesTheWelcomeLinesOfThePlayerWhoLeft) {
  Board->SetPlayerName(true, "kim");
  // Makes sure the name did change the text. Otherwise the check after the logout would pass on a
  // line that was never touched.
  ASSERT_NE(Board->PlayerName->GetText(), "Welkom");
  Board->Logout();
  Step();
  EXPECT_EQ(Board->PlayerName->GetText(), "Welkom");
  EXPECT_EQ(Board->LoginPlayerName->GetText(), "") << "it would lie over the login form's caption";
}

// The longest board the login controller shows: the top gap, ten rows, a separator and the
// player's three rows. Every row lies above the page's closing line, within the screen.
TEST_F(ScoreboardTest, ThirteenRowsFitAboveTheClosingLine) {
  engine::GameObject& top = World().CreateObject("SeparatorTop", Board->ScrollContent);
  // The gap of 50 pushes the rows down, which makes this the tightest fit: 1 + 13 + 1 = 15
  // children.
  top.AddComponent<engine::ui::RectTransform>().SizeDelta = engine::Vector2(0, 50);
  Leaderboard(13);
  Step();
  const engine::ui::Rect closing = engine::ui::RectTransform::ScreenRectOf(*Board->ScoreboardTextToHide);
  // The loop covers the separators as well as the rows. Screen y grows upwards, so a child lies
  // above the closing line when its lower edge is at or over that line's upper edge.
  for (int i = 0; i < Board->ScrollContent->ChildCount(); ++i) {
    const engine::GameObject& row = Board->ScrollContent->GetChild(i)->Owner();
    const engine::ui::Rect rect = engine::ui::RectTransform::ScreenRectOf(row);
    EXPECT_GE(rect.Min.y, closing.Max.y) << row.Name() << " " << i << " reaches down to " << rect.Min.y;
    EXPECT_GE(closing.Min.y, 0) << "the closing line is on the screen";
  }
}

TEST_F(ScoreboardTest, TheLoginPageSlidesInOverTheDimmerAndBackOut) {
  // A lambda, as the position must be read again after each stretch of time.
  const auto pageY = [&] { return Board->LoginMenu->AnchoredPosition.y; };
  EXPECT_FLOAT_EQ(pageY(), Scoreboard::LoginPageAway);
  EXPECT_FALSE(Board->Panel->RaycastTarget);
  // The button and the dimmer's tap blocking change by the next frame, but the page follows later:
  // 0.1 s on it has not moved, and after another 1.5 s it has arrived and the dimmer is opaque.
  Board->GoToLogin();
  Step();
  EXPECT_EQ(Board->LoginButton->AnchoredPosition, Scoreboard::LoginButtonAway) << "the login button leaves at once";
  EXPECT_TRUE(Board->BackToScoreboardButton->ActiveSelf());
  EXPECT_FALSE(Board->BackToMainMenuButton->ActiveSelf());
  EXPECT_TRUE(Board->Panel->RaycastTarget) << "the dimmer takes the taps meant for the list";
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(pageY(), Scoreboard::LoginPageAway) << "the page waits 0.15 s";
  StepSeconds(1.5);
  EXPECT_NEAR(pageY(), Scoreboard::LoginPageShown, 1);
  EXPECT_NEAR(Board->Panel->FadeAlpha(), 1, 0.01f);

  // The way back has its own order: within 0.3 s the login button is in place again, while the
  // page and the fading dimmer are only checked 1.5 s later. The dimmer must also stop taking
  // taps, or it would block the list unseen.
  Board->LoginBack();
  StepSeconds(0.3);
  EXPECT_EQ(Board->LoginButton->AnchoredPosition, Scoreboard::LoginButtonShown);
  EXPECT_TRUE(Board->BackToMainMenuButton->ActiveSelf());
  StepSeconds(1.5);
  EXPECT_NEAR(pageY(), Scoreboard::LoginPageAway, 1);
  EXPECT_NEAR(Board->Panel->FadeAlpha(), 0, 0.01f);
  EXPECT_FALSE(Board->Panel->RaycastTarget) << "the list answers taps again";
  EXPECT_TRUE(Board->LogginMessage->ActiveSelf());
}

}  // namespace
}  // namespace padvinder
