// What an enemy sees: its view cone at eye height, the line of sight, and a sleeper's reach.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_fixture.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace padvinder::enemy_test {
namespace {

using testing::ElementsAre;

// The enemy stands at the post facing +x.
constexpr Vector3 Post{1, 0, 0};

// `distance` ahead of the post, `degrees` off to the side, `height` up.
Vector3 Ahead(float distance, float degrees = 0, float height = 0) {
  const float radians = degrees * engine::Mathf::Deg2Rad;
  return Post + Vector3(distance * std::cos(radians), height, distance * std::sin(radians));
}

class EnemySightTest : public EnemyFixture {
 protected:
  EnemySightTest() {
    AddLine(13);
    Load();
  }
};

struct SightCase {
  const char* Name;
  Vector3 Avatar;
  bool Seen;
  // Full opening of the cone, in degrees.
  float ViewAngle = 22.5f;
};

class SightTest : public EnemySightTest, public testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, SeesTheAvatarOnlyInItsConeAndAtItsHeight) {
  const SightCase& c = GetParam();
  PlaceAvatar(Ahead(2));
  // Off the lattice too.
  MoveAvatar(c.Avatar);
  EnemyParts enemy = MakeEnemy(Post, 90, Behaviour::Idle, [&](EnemyParts& e) { e.AI->ViewAngle = c.ViewAngle; });
  Step(10);
  EXPECT_EQ(enemy.AI->SeesPlayer(), c.Seen);
  EXPECT_EQ(enemy.Exclamation->IsPlaying(), c.Seen);
  EXPECT_EQ(enemy.Sounds->Count("SeePlayer"), c.Seen ? 1 : 0);
}

// The avatar's body has a radius of 0.3. The cone is three-dimensional: close by, an avatar half a
// step higher is above it.
INSTANTIATE_TEST_SUITE_P(
    Cone, SightTest,
    testing::Values(SightCase{"Ahead", Ahead(2), true}, SightCase{"NearTheRimOfTheRange", Ahead(2.7f, 10), true},
                    SightCase{"OutsideTheCone", Ahead(2.7f, 12), false}, SightCase{"OtherSide", Ahead(2.7f, -10), true},
                    SightCase{"BodyWhollyOutOfRange", Ahead(3.2f), false}, SightCase{"Behind", Ahead(-1.5f), false},
                    SightCase{"HalfAStepHigherFarOff", Ahead(2.7f, 0, 0.5f), true},
                    SightCase{"HalfAStepHigherCloseBy", Ahead(2, 0, 0.5f), false},
                    SightCase{"WideConeHalfAStepHigher", Ahead(2, 0, 0.5f), true, 60},
                    SightCase{"WideConeMoreThanHalfAStepHigher", Ahead(2, 0, 0.6f), false, 60},
                    SightCase{"WideConeHalfAStepLower", Ahead(2, 0, -0.5f), true, 60},
                    SightCase{"WideConeMoreThanHalfAStepLower", Ahead(2, 0, -0.6f), false, 60}),
    CaseName());

struct WallCase {
  const char* Name;
  int Layer;
  bool Blocks;
};

class WallTest : public EnemySightTest, public testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, OnlyTheFixedLayersBlockTheLineOfSight) {
  const WallCase& c = GetParam();
  PlaceAvatar(Ahead(2));
  AddWall(Ahead(1), c.Layer, "Hedge");
  // Whatever the scene says, the fixed layers block.
  EnemyParts enemy = MakeEnemy(Post, 90, Behaviour::Idle, [](EnemyParts& e) { e.AI->RaycastMask = 1 << 10; });
  const std::vector<Behaviour> behaviours = BehavioursFor(enemy, 1.5);
  EXPECT_EQ(enemy.AI->RaycastMask, EnemyAI::SightBlockers);
  EXPECT_EQ(enemy.AI->SeesPlayer(), !c.Blocks);
  EXPECT_EQ(Log.Contains("Hedge"), c.Blocks);
  EXPECT_EQ(behaviours.back(), c.Blocks ? Behaviour::Idle : Behaviour::Chasing);
}

INSTANTIATE_TEST_SUITE_P(Layers, WallTest,
                         testing::Values(WallCase{"GroundTiles", 8, true}, WallCase{"ActionableObjects", 15, true},
                                         WallCase{"Drone", 13, true}, WallCase{"IgnoreRaycast", 2, true},
                                         WallCase{"Default", 0, false}, WallCase{"SceneMaskLayer", 10, false}),
                         CaseName());

TEST_F(EnemySightTest, AWallThatComesBetweenKeepsWhatWasSeen) {
  PlaceAvatar(Ahead(2));
  EnemyParts enemy = MakeEnemy(Post, 90, Behaviour::Idle, [](EnemyParts& e) { e.AI->DelayBeforChasing = 5; });
  Step(2);
  ASSERT_TRUE(enemy.AI->SeesPlayer());
  AddWall(Ahead(1), 15);
  Step(2);
  EXPECT_TRUE(enemy.AI->SeesPlayer());
  MoveAvatar(Ahead(6));
  Step(2);
  EXPECT_FALSE(enemy.AI->SeesPlayer()) << "out of range";
}

struct SleeperCase {
  const char* Name;
  Vector3 Avatar;
  // The sleep effect already plays when the enemy starts: it wakes with the wake-up animation.
  bool DozingAtStart;
  std::vector<Behaviour> Behaviours;
  // From the first frame to the catch.
  double CaughtAfter;
};

class SleeperTest : public EnemySightTest, public testing::WithParamInterface<SleeperCase> {};

TEST_P(SleeperTest, WakesOnlyForAnAvatarWithinReach) {
  const SleeperCase& c = GetParam();
  PlaceAvatar(c.Avatar);
  const double start = Now();
  EnemyParts enemy =
      MakeEnemy(Post, 90, Behaviour::Sleeping, [&](EnemyParts& e) { e.SleepEffect->PlayOnAwake = c.DozingAtStart; });
  EXPECT_TRUE(enemy.AI->SleepyView->ActiveSelf());
  EXPECT_FALSE(enemy.AI->PatrolView->ActiveSelf());
  EXPECT_TRUE(enemy.SleepEffect->IsPlaying());

  std::vector<Behaviour> behaviours{Behaviour::Sleeping};
  double caughtAfter = 0;
  while (Now() - start < 2.5) {
    Step();
    if (enemy.AI->Behaviours() != behaviours.back()) behaviours.push_back(enemy.AI->Behaviours());
    if (caughtAfter == 0 && !Catches.empty()) caughtAfter = Now() - start;
  }
  EXPECT_EQ(behaviours, c.Behaviours);
  EXPECT_NEAR(caughtAfter, c.CaughtAfter, 0.1);
  if (c.CaughtAfter == 0) {
    EXPECT_TRUE(Catches.empty());
    EXPECT_TRUE(enemy.SleepEffect->IsPlaying());
    return;
  }
  ASSERT_EQ(Catches.size(), 1U);
  EXPECT_FALSE(enemy.SleepEffect->GetGameObject().ActiveSelf());
  // Only the wake-up animation switches the view cone to the awake one.
  EXPECT_EQ(enemy.AI->PatrolView->ActiveSelf(), c.DozingAtStart);
  EXPECT_NE(enemy.AI->SleepyView->ActiveSelf(), c.DozingAtStart);
  EXPECT_EQ(Avatar->ActionState(), State::Dead);
  // Caught within half a unit: the enemy backs off by 0.6 of the gap.
  const Vector3 caughtAt = Catches.front();
  EXPECT_LE(Vector3::Distance(caughtAt, c.Avatar), EnemyAI::BackOffDistance);
  EXPECT_EQ(At(enemy), caughtAt + (caughtAt - c.Avatar) * EnemyAI::BackOff);
}

INSTANTIATE_TEST_SUITE_P(Reach, SleeperTest,
                         testing::Values(SleeperCase{"InViewButFar", Ahead(2), true, {Behaviour::Sleeping}, 0},
                                         SleeperCase{"BehindWithinReach",
                                                     Ahead(-0.5f),
                                                     true,
                                                     {Behaviour::Sleeping, Behaviour::WakeUp, Behaviour::Chasing,
                                                      Behaviour::CatchPlayer},
                                                     1.5},
                                         SleeperCase{"WithinReachNotDozing",
                                                     Ahead(-0.5f),
                                                     false,
                                                     {Behaviour::Sleeping, Behaviour::Chasing, Behaviour::CatchPlayer},
                                                     1}),
                         CaseName());

}  // namespace
}  // namespace padvinder::enemy_test
