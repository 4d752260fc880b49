// Enemies chase the avatar they see, give up out of sight or when the avatar switches platforms,
// walk back to their post, and catch the avatar within reach.

#include <gtest/gtest.h>

#include <functional>

#include "agents/player_agent.h"
#include "enemy_fixture.h"
#include "grid/helper.h"

namespace padvinder::enemy_test {
namespace {

constexpr Vector3 Post{1, 0, 0};

struct GuardCase {
  const char* Name;
  // Between neighbouring points.
  float Spacing;
};

class GuardTest : public EnemyFixture, public testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTest, ChasesAfterItsDelayAndCatchesTheAvatar) {
  AddLine(9, GetParam().Spacing);
  Load();
  PlaceAvatar(Post + Vector3(2, 0, 0));
  EnemyParts enemy = MakeEnemy(Post, 90, Behaviour::Idle);
  ASSERT_TRUE(StepUntil([&] { return enemy.AI->SeesPlayer(); }, 0.1));
  const double seen = Now();
  EXPECT_EQ(enemy.Sounds->Count("SeePlayer"), 1);
  EXPECT_EQ(DroneSounds->Count("Alarm"), 0);

  ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::Chasing, 2));
  EXPECT_NEAR(Now() - seen, 1, 1.5 * Frame);
  EXPECT_GE(DroneSounds->Count("Alarm"), 1) << "repeats are the drone's to absorb";
  ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::CatchPlayer, 2)) << "stuck at " << Helper::VectorText(At(enemy), 3);

  ASSERT_EQ(Catches.size(), 1U);
  EXPECT_EQ(Catches.front(), At(enemy));
  EXPECT_LE(Vector3::Distance(At(enemy), Avatar->GetTransform().LocalPosition()), EnemyAI::CatchDistance);
  EXPECT_TRUE(Log.Contains("Catch enemy pos: " + Helper::VectorText(At(enemy))));
  EXPECT_EQ(Avatar->ActionState(), State::Dead);
  EXPECT_TRUE(enemy.Animator->IsInState("Catch") || enemy.Animator->IsInState("Idle"));
  const Vector3 caughtAt = At(enemy);
  StepSeconds(1);
  EXPECT_EQ(At(enemy), caughtAt) << "a catch stops the enemy";
  EXPECT_EQ(Catches.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Grids, GuardTest, testing::Values(GuardCase{"HalfUnitSteps", 0.5f}, GuardCase{"UnitSteps", 1}),
                         CaseName());

TEST_F(EnemyFixture, EnemyThatGaveUpIsNotSentChasingAgainByAnOldSighting) {
  AddLine(9);
  Load();
  PlaceAvatar(Post + Vector3(2, 0, 0));
  // Two seconds in sight before the chase: time for many frames of sight.
  EnemyParts enemy = MakeEnemy(Post, 90, Behaviour::Idle, [](EnemyParts& e) { e.AI->DelayBeforChasing = 2; });
  ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::Chasing, 2.5));
  // A hedge now hides the avatar (what was seen stays seen) and the avatar switches platforms:
  // the enemy gives up at once and looks around.
  AddWall(Post + Vector3(0.75f, 0, 0), 8, "Hedge");
  Avatar->OnPlatform.Raise(ID::ID_1);
  ASSERT_EQ(enemy.AI->Behaviours(), Behaviour::LookingFor);
  EXPECT_EQ(BehavioursFor(enemy, 4), (std::vector<Behaviour>{Behaviour::LookingFor, Behaviour::Idle}))
      << "no chase from the frames of sight before the first one";
  EXPECT_TRUE(Catches.empty());
}

struct GiveUpCase {
  const char* Name;
  // The avatar, out of sight, steps on a trigger that switches platforms.
  bool SwitchesPlatforms;
  // After the avatar went out of sight.
  double GiveUpAfter;
};

class GiveUpTest : public EnemyFixture, public testing::WithParamInterface<GiveUpCase> {
 protected:
  GiveUpTest() {
    const std::vector<GridPoint*> line = AddLine(13);
    grid_test::GridBuilder::TwoWay(*line.back(), Grid.Trigger(Vector3(6.5f, 0, 0), ID::ID_1));
    Grid.Walkable(Vector3(0, 0, 3));
    Grid.Walkable(Vector3(0.5f, 0, 3));
    Load();
    AddPlatform(ID::ID_1, Vector3(0, 0, 3), Vector3(0.5f, 0, 3));
  }
};

TEST_P(GiveUpTest, LooksAroundAndWalksBackToItsPost) {
  const GiveUpCase& c = GetParam();
  PlaceAvatar(Post + Vector3(2, 0, 0));
  // A slow chaser: a step of half a unit takes a second.
  EnemyParts enemy = MakeEnemy(Post, 90, Behaviour::Idle, [](EnemyParts& e) { e.Agent->Parameters.MoveSpeed = 1; });
  ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::Chasing, 2));
  Step();
  MoveAvatar(Vector3(6, 0, 0));
  if (c.SwitchesPlatforms) {
    ASSERT_TRUE(Avatar->TryMoveTo(Vector3(6.5f, 0, 0)));
  }
  const double lost = Now();
  ASSERT_TRUE(StepUntil([&] { return enemy.AI->Behaviours() != Behaviour::Chasing; }, 3));
  EXPECT_NEAR(Now() - lost, c.GiveUpAfter, 0.1);
  EXPECT_EQ(enemy.AI->Behaviours(), Behaviour::LookingFor);
  EXPECT_EQ(Helper::RoundToHalf(At(enemy)), At(enemy)) << "stopped on a point";
  EXPECT_FALSE(enemy.AI->SeesPlayer());
  Step();
  EXPECT_TRUE(enemy.Animator->IsInState("LostTracks"));

  // The lost-tracks animation lasts 2 s; then the enemy goes back to its post at chase speed.
  const Vector3 gaveUpAt = At(enemy);
  StepSeconds(1.9);
  EXPECT_EQ(At(enemy), gaveUpAt);
  ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::Idle, 0.2));
  ASSERT_TRUE(StepUntil([&] { return At(enemy) == Post; }, 5));
  StepSeconds(0.5);
  EXPECT_EQ(At(enemy), Post) << "stays at its post";
  EXPECT_EQ(enemy.AI->Behaviours(), Behaviour::Idle);
  EXPECT_EQ(enemy.Agent->GetLookAtPos(), Vector3(0.5f, 0, 0)) << "facing its watch again";
  EXPECT_TRUE(Catches.empty());
}

INSTANTIATE_TEST_SUITE_P(Causes, GiveUpTest,
                         testing::Values(GiveUpCase{"OutOfSight", false, 2},
                                         GiveUpCase{"AvatarSwitchesPlatforms", true, 1 / 4.5}),
                         CaseName());

struct CatchCase {
  const char* Name;
  std::function<void(PlayerAgent&, engine::Animator&)> Avatar;
  bool Caught;
};

class CatchTest : public EnemyFixture, public testing::WithParamInterface<CatchCase> {};

TEST_P(CatchTest, CatchesAnAvatarThatIsNotDeadYetOnce) {
  const CatchCase& c = GetParam();
  AddLine(9);
  Load();
  PlaceAvatar(Post + Vector3(1, 0, 0));
  c.Avatar(*Avatar, *AvatarAnimator);
  EnemyParts enemy = MakeEnemy(Post, 90, Behaviour::Idle, [](EnemyParts& e) { e.AI->DelayBeforChasing = 0.2f; });
  StepSeconds(3);
  EXPECT_EQ(Catches.size(), c.Caught ? 1U : 0U);
  EXPECT_EQ(CaughtScreens, c.Caught ? 1 : 0);
  EXPECT_EQ(enemy.AI->Behaviours(), c.Caught ? Behaviour::CatchPlayer : Behaviour::Chasing);
}

INSTANTIATE_TEST_SUITE_P(Avatars, CatchTest,
                         testing::Values(CatchCase{"Standing", [](PlayerAgent&, engine::Animator&) {}, true},
                                         // Its death leaves a state with an end notifier, which moves Dead on.
                                         CatchCase{"PullingALever",
                                                   [](PlayerAgent& avatar, engine::Animator& animator) {
                                                     animator.Play("LeverPush");
                                                     avatar.SetActionState(State::Lever);
                                                   },
                                                   true},
                                         CatchCase{"AlreadyDead",
                                                   [](PlayerAgent& avatar, engine::Animator&) {
                                                     avatar.SetActionState(State::Dead);
                                                   },
                                                   false}),
                         CaseName());

}  // namespace
}  // namespace padvinder::enemy_test
