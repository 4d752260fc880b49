// The avatar: caught by an enemy, and the trigger volumes it walks into.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "agent_fixture.h"
#include "agents/enemy_events.h"
#include "grid/helper.h"
#include "level_objects/collectible.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/rigid_body.h"

namespace padvinder::agents_test {
namespace {

using testing::ElementsAre;
using Type = GridPoint::PointTypeName;
using grid_test::GridBuilder;

// Puts an avatar on a short row of points or at the origin, then either raises the enemy's catch
// event or places tagged things in the avatar's trigger volume, and checks the outcome. The row
// ends in a jump pad, so that a catch can come on the ground or in the air. VolumeTest gives the
// avatar its volume in the constructor; its tests add a Thing and step the world to let the
// contact be noticed.
class PlayerTest : public AgentFixture {
 protected:
  // Walkable points along +x from the origin, and a jump pad at the end leaping 2 units on.
  void Build() {
    GridPoint& a = Grid.Walkable(Vector3(0, 0, 0));
    GridPoint& b = Grid.Walkable(Vector3(0.5f, 0, 0));
    GridPoint& c = Grid.Walkable(Vector3(1, 0, 0));
    GridPoint& pad = Grid.Movement(Vector3(1.5f, 0, 0), Type::jump, Vector3(3.5f, 0, 0));
    GridBuilder::TwoWay(a, b);
    GridBuilder::TwoWay(b, c);
    GridBuilder::TwoWay(c, pad);
    Grid.Walkable(Vector3(3.5f, 0, 0));
    Load();
    MakeAvatar(Vector3(0, 0, 0));
    Ready();
    PlayerAgent::OnCaught.Subscribe([this] { ++Caught; }, Avatar);
  }
  int Caught = 0;
};

TEST_F(PlayerTest, CaughtWhileWalkingStopsOnTheLatticeAndDies) {
  Build();
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(1, 0, 0)));
  Step(10);
  const Vector3 walking = AvatarAt();

  EnemyEvents::OnEnemyCatchPlayer.Raise(Vector3(2, 0, 0));
  // The catch is handled inside Raise: state, snap and count are checked before any further step.
  EXPECT_EQ(Avatar->ActionState(), State::Dead);
  EXPECT_EQ(AvatarAt(), Helper::RoundToHalf(walking));
  EXPECT_EQ(Caught, 1);
  const Vector3 stopped = AvatarAt();
  // The agent is dead at once, but the animator needs a step to enter its state.
  Step();
  EXPECT_TRUE(AvatarAnimator->IsInState("Death"));
  // Two more seconds show that the interrupted walk does not resume.
  StepSeconds(2);
  EXPECT_EQ(AvatarAt(), stopped);
  EXPECT_EQ(Avatar->ActionState(), State::Dead);
}

TEST_F(PlayerTest, CaughtInTheAirStillLandsButDies) {
  Build();
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(1.5f, 0, 0)));
  // Between the pad at 1.5 and the target at 3.5, so the catch comes in flight.
  ASSERT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Jumping && AvatarAt().x > 2; }, 3));

  EnemyEvents::OnEnemyCatchPlayer.Raise(Vector3(4, 0, 0));
  EXPECT_EQ(Avatar->ActionState(), State::Dead);
  EXPECT_EQ(Caught, 1);
  StepSeconds(2);
  EXPECT_EQ(AvatarAt(), Vector3(3.5f, 0, 0));
  EXPECT_NE(Avatar->ActionState(), State::Idle) << "no landing finishes a caught avatar's jump";
}

// The avatar's trigger volume, and things placed into it.
class VolumeTest : public AgentFixture {
 protected:
  VolumeTest() {
    Grid.Walkable(Vector3(0, 0, 0));
    Load();
    MakeAvatar(Vector3(0, 0, 0));
    Ready();
    Avatar->GetGameObject().AddComponent<engine::RigidBody>().IsKinematic = true;
    Avatar->GetGameObject().AddComponent<engine::BoxCollider>().IsTrigger = true;
  }
  // A box 0.2 on a side under the level's root. The tests choose the expected reaction by the tag:
  // trophy, checkpoint, pickup or, with Untagged, a camera focus.
  engine::GameObject& Thing(const char* name, const char* tag, Vector3 position) {
    engine::GameObject& thing = World().CreateObject(name, &Root->GetTransform());
    thing.SetTag(tag);
    thing.GetTransform().SetLocalPosition(position);
    thing.AddComponent<engine::BoxCollider>().Size = Vector3(0.2f, 0.2f, 0.2f);
    return thing;
  }
};

struct TrophyCase {
  const char* Name;
  bool OwnedBefore;
  const char* Line;
};

class TrophyTest : public VolumeTest, public testing::WithParamInterface<TrophyCase> {};

TEST_P(TrophyTest, IsPickedAndOwnedOnce) {
  const TrophyCase& c = GetParam();
  auto& trophy = Thing("Totem", "Collectible", Vector3(0.2f, 0, 0)).AddComponent<Collectible>();
  // Set before the first step, since that step already picks the trophy up.
  trophy.collectible.Owned = c.OwnedBefore;
  Step();

  EXPECT_TRUE(Log.Contains("Got collectible !"));
  EXPECT_THAT(Sounds->Played, ElementsAre("Collectible_pick"));
  EXPECT_TRUE(trophy.collectible.Owned);
  // Both cases take the trophy and play its sound once; only this line tells a new one from one
  // already owned.
  EXPECT_TRUE(Log.Contains(c.Line));
}

INSTANTIATE_TEST_SUITE_P(Trophies, TrophyTest,
                         testing::Values(TrophyCase{"New", false, "Collectible activated !"},
                                         TrophyCase{"OwnedBefore", true, "[Score] Trophy already collected"}),
                         CaseName());

TEST_F(VolumeTest, CheckpointIsSavedOnceAndGoes) {
  Thing("Checkpoint", "Checkpoint", Vector3(0, 0, 0.3f));
  // Three steps, not one, so that saving again on a lasting contact would show as a second entry.
  Step(3);
  EXPECT_THAT(Control->Checkpoints, ElementsAre(Vector3(0, 0, 0.3f)));
  EXPECT_EQ(World().Find("Level/Checkpoint"), nullptr);
}

TEST_F(VolumeTest, OtherVolumesFocusTheCamera) {
  engine::GameObject& zone = Thing("Focus", "Untagged", Vector3(0.3f, 0, 0));
  zone.GetTransform().SetLocalEulerAngles(Vector3(0, 90, 0));
  Step();
  ASSERT_EQ(Control->Focus.size(), 1U);
  EXPECT_EQ(Control->Focus[0].first, Vector3(0.3f, 0, 0));
  EXPECT_NEAR(Control->Focus[0].second.y, 90, 1e-3);
}

TEST_F(VolumeTest, PickupSpiralsInFliesToTheScoreAndCounts) {
  engine::GameObject& camera = World().CreateObject("Camera");
  camera.SetTag(engine::Camera::MainCameraTag);
  camera.GetTransform().SetPosition(Vector3(0, 1, -10));
  camera.AddComponent<engine::Camera>();
  engine::GameObject& pickup = Thing("Orb", "Pickup", Vector3(0.3f, 0, 0));
  int counted = 0;
  PlayerAgent::OnPickupCollected.Subscribe([&] { ++counted; }, Avatar);
  Step();
  // With its collider off the pickup cannot touch the avatar's volume again while it flies.
  EXPECT_FALSE(pickup.GetComponent<engine::BoxCollider>()->Enabled()) << "caught once";

  // Tests false once the pickup is destroyed, whereas the plain reference would dangle.
  const engine::Ref<engine::GameObject> orb = &pickup;
  // Starts above any distance expected, so the first sample replaces it; the orb later leaves for
  // the score, so only the closest approach is kept.
  float nearest = 10;
  bool collectAnimation = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (orb)
          nearest = std::min(nearest, engine::Vector3::Distance(orb->GetTransform().Position(), Vector3(0, 1, 0)));
        collectAnimation = collectAnimation || AvatarAnimator->IsInState("Collect");
        return counted > 0;
      },
      5));
  EXPECT_LE(nearest, 0.1f) << "it spiralled in above the avatar";
  EXPECT_TRUE(collectAnimation) << "the catch plays the collect animation, whose event plays the pickup sound";
  // The object may outlive the count by a frame; this step removes it and must not count it again.
  Step();
  EXPECT_FALSE(orb);
  EXPECT_EQ(counted, 1);
}

}  // namespace
}  // namespace padvinder::agents_test
