// Patrolling between two points, and the checkpoint restart that puts every enemy back.

#include <gtest/gtest.h>

#include <functional>

#include "enemy_fixture.h"

namespace padvinder::enemy_test {
namespace {

constexpr Vector3 Start{1, 0, 0};
constexpr Vector3 End{3, 0, 0};

class EnemyPatrolTest : public EnemyFixture {
 protected:
  EnemyPatrolTest() {
    AddLine(13);
    Load();
  }
  // A patrol from Start to End; half a unit takes a quarter of a second.
  EnemyParts MakePatroller(Vector3 placedAt, Vector3 end = End) {
    return MakeEnemy(placedAt, 90, Behaviour::Patrol, [end](EnemyParts& e) {
      e.AI->StartGridPoint = Start;
      e.AI->EndGridPoint = end;
      e.Agent->PatrolSpeed = 4;
    });
  }
  // Steps until the enemy stands at `point`; the time it took.
  double Reach(const EnemyParts& enemy, Vector3 point) {
    const double from = Now();
    EXPECT_TRUE(StepUntil([&] { return At(enemy) == point; }, 5)) << "never reached";
    return Now() - from;
  }
};

TEST_F(EnemyPatrolTest, WalksBetweenItsTwoPointsWithAPauseAtEachEnd) {
  EnemyParts enemy = MakePatroller(Vector3(5, 0, 0));
  EXPECT_EQ(At(enemy), Start) << "put at the start of its patrol";
  // Four steps of half a unit at the patrol speed, then a second's pause at each end.
  EXPECT_NEAR(Reach(enemy, End), 1, 0.1);
  EXPECT_FLOAT_EQ(enemy.Agent->Parameters.MoveSpeed, 4);
  StepSeconds(0.9);
  EXPECT_EQ(At(enemy), End);
  EXPECT_NEAR(Reach(enemy, Start), 1.1, 0.1);
  EXPECT_NEAR(Reach(enemy, End), 2, 0.1);
  EXPECT_EQ(enemy.AI->Behaviours(), Behaviour::Patrol);
}

TEST_F(EnemyPatrolTest, APatrolWithoutAnEndStandsGuard) {
  EnemyParts enemy = MakePatroller(Vector3(2, 0, 0), Vector3::zero);
  StepSeconds(2);
  EXPECT_EQ(enemy.AI->Behaviours(), Behaviour::Idle);
  EXPECT_EQ(At(enemy), Vector3(2, 0, 0));
}

TEST_F(EnemyPatrolTest, APatrollerChasesAtOnceAtChaseSpeedAndPatrolsAgainAfterwards) {
  PlaceAvatar(Vector3(5, 0, 0));
  EnemyParts enemy = MakePatroller(Start);
  ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::Chasing, 2));
  EXPECT_TRUE(enemy.AI->SeesPlayer()) << "no delay";
  EXPECT_FLOAT_EQ(enemy.Agent->Parameters.MoveSpeed, 4.5f);
  MoveAvatar(Vector3(0, 0, 4));
  ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::LookingFor, 3));
  ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::Patrol, 2.2));
  EXPECT_FLOAT_EQ(enemy.Agent->Parameters.MoveSpeed, 4);
  // Back to its post first, then on between the two points.
  Reach(enemy, Start);
  EXPECT_NEAR(Reach(enemy, End), 2, 0.1);
  EXPECT_NEAR(Reach(enemy, Start), 2, 0.1);
}

class ResetTest;

struct ResetCase {
  const char* Name;
  Behaviour Start;
  // Takes the enemy away from its post and its start behaviour.
  void (ResetTest::*Away)(const EnemyParts& enemy);
};

class ResetTest : public EnemyPatrolTest, public testing::WithParamInterface<ResetCase> {
 public:
  // Where the enemy notices the avatar at its start: behind a sleeper, ahead of the others.
  static Vector3 Noticed(Behaviour start) { return Start + Vector3(start == Behaviour::Sleeping ? -0.5f : 2.5f, 0, 0); }
  // The avatar comes close, the enemy chases it and catches it.
  void Caught(const EnemyParts& enemy) {
    MoveAvatar(At(enemy) + Vector3(1.5f, 0, 0));
    ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::CatchPlayer, 4));
  }
  // The enemy chases the avatar, loses it and looks for it.
  void LookingFor(const EnemyParts& enemy) {
    MoveAvatar(Noticed(enemy.AI->StartBehaviour));
    ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::Chasing, 3));
    MoveAvatar(Vector3(0, 0, 4));
    ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::LookingFor, 3));
  }
};

TEST_P(ResetTest, PutsTheEnemyBackAtItsPostWithItsStartBehaviour) {
  const ResetCase& c = GetParam();
  PlaceAvatar(Vector3(0, 0, 4));
  EnemyParts enemy = MakeEnemy(Start, 90, c.Start, [](EnemyParts& e) {
    e.AI->EndGridPoint = End;
    e.AI->DelayBeforChasing = 0.1f;
  });
  (this->*c.Away)(enemy);
  if (HasFatalFailure()) return;
  MoveAvatar(Vector3(0, 0, 4));
  Avatar->SetActionState(State::Idle);

  enemy.AI->ResetPosition();
  EXPECT_EQ(At(enemy), Start);
  EXPECT_EQ(enemy.AI->Behaviours(), c.Start);
  EXPECT_EQ(enemy.Agent->ActionState(), State::Idle);
  EXPECT_EQ(enemy.Agent->GetLookAtPos(), Vector3(0.5f, 0, 0));
  // Nothing it did before the restart carries on.
  StepSeconds(3);
  EXPECT_EQ(enemy.AI->Behaviours(), c.Start);
  if (c.Start != Behaviour::Patrol) {
    EXPECT_EQ(At(enemy), Start);
  }
  // And it watches again.
  MoveAvatar(Noticed(c.Start));
  EXPECT_TRUE(StepUntil([&] { return enemy.AI->SeesPlayer(); }, 1));
}

INSTANTIATE_TEST_SUITE_P(StartBehaviours, ResetTest,
                         testing::Values(ResetCase{"GuardCaught", Behaviour::Idle, &ResetTest::Caught},
                                         ResetCase{"PatrollerCaught", Behaviour::Patrol, &ResetTest::Caught},
                                         ResetCase{"GuardLookingFor", Behaviour::Idle, &ResetTest::LookingFor},
                                         ResetCase{"SleeperLookingFor", Behaviour::Sleeping, &ResetTest::LookingFor}),
                         CaseName());

}  // namespace
}  // namespace padvinder::enemy_test
