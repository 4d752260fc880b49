/*
 * Each test builds a small scene, steps the physics for a set time, and then checks where a ball
 * ended, how fast it moves and which collisions were reported. The fixture owns the list of
 * reports, and a logging component on the wall and the ball reaches it through a static pointer.
 * Tests call Build, may adjust the scene, and step the world before they read any result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/box_collider.h"
#include "platform/collision_receiver.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "platform/sphere_collider.h"
#include "support/world_fixture.h"

using engine::BoxCollider;
using engine::Collider;
using engine::CollisionResponse;
using engine::GameObject;
using engine::RigidBody;
using engine::SphereCollider;
using engine::Vector3;
using testing::ElementsAre;

namespace {

// Writes "receiver<other" for every collision it is told of.
class CollisionLog : public engine::Component, public engine::CollisionReceiver {
 public:
  static inline std::vector<std::string>* Out = nullptr;

  void OnCollisionEnter(Collider& other) override {
    // The receiver comes first, so one contact between two logging objects leaves two entries,
    // "Ball<Wall" and "Wall<Ball".
    if (Out != nullptr) Out->push_back(GetGameObject().Name() + "<" + other.GetGameObject().Name());
  }
};

class CollisionTest : public testing_support::WorldFixture {
 protected:
  CollisionTest() { CollisionLog::Out = &collisions; }
  // The pointer is cleared before the list and the base fixture are destroyed, so a late report
  // finds null instead of a dead vector.
  ~CollisionTest() override { CollisionLog::Out = nullptr; }

  // A wall 0.2 thick across x = 5, and a ball of radius 0.25 at the origin.
  void Build(CollisionResponse response, Vector3 velocity, bool gravity = false) {
    GameObject& wall = World().CreateObject("Wall");
    wall.GetTransform().SetPosition({5, 0, 0});
    wall.AddComponent<BoxCollider>().Size = {0.2f, 10, 10};
    wall.AddComponent<CollisionLog>();
    GameObject& ball = World().CreateObject("Ball");
    ball.AddComponent<SphereCollider>().Radius = 0.25f;
    body = &ball.AddComponent<RigidBody>();
    body->UseGravity = gravity;
    body->Collisions = response;
    // Full bounciness lets the bounce test expect -10 from an impact at 10.
    body->Bounciness = 1;
    body->SetVelocity(velocity);
    ball.AddComponent<CollisionLog>();
  }
  [[nodiscard]] Vector3 BallPosition() const { return body->GetTransform().Position(); }

  // Null until Build has run; BallPosition dereferences it unchecked.
  RigidBody* body = nullptr;
  std::vector<std::string> collisions;
};

struct StopCase {
  const char* Name;
  float Speed;  // units per second towards the wall
};

class CollisionStopTest : public CollisionTest, public testing::WithParamInterface<StopCase> {};

// 120 units/s crosses 2 units a frame, ten times the wall's thickness.
TEST_P(CollisionStopTest, StopsAtTheWallAndIsToldOnce) {
  Build(CollisionResponse::Stop, {GetParam().Speed, 0, 0});
  StepSeconds(1.5);
  // The centre stops one radius short of the near face: 5 - 0.1 - 0.25 = 4.65. Even the slow ball
  // gets there, as 4 units/s for 1.5 s would cover 6.
  EXPECT_NEAR(BallPosition().x, 5 - 0.1f - 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(body->Velocity().x, 0);
  EXPECT_THAT(collisions, ElementsAre("Ball<Wall", "Wall<Ball"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, CollisionStopTest, testing::Values(StopCase{"Slow", 4}, StopCase{"Fast", 120}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CollisionTest, ABounceReversesTheSpeedTowardsTheWall) {
  Build(CollisionResponse::Bounce, {10, 0, 0});
  StepSeconds(1);
  EXPECT_LT(BallPosition().x, 4.7f);
  EXPECT_NEAR(body->Velocity().x, -10, 0.01f);
  EXPECT_THAT(collisions, ElementsAre("Ball<Wall", "Wall<Ball"));
}

TEST_F(CollisionTest, ABodyRestingOnTheFloorUnderGravityIsToldOnce) {
  GameObject& floor = World().CreateObject("Floor");
  floor.GetTransform().SetPosition({0, -1, 0});
  floor.AddComponent<BoxCollider>().Size = {10, 0.2f, 10};
  // The wall is built as well, but the ball drops at x = 0, well clear of it.
  Build(CollisionResponse::Stop, Vector3::zero, true);
  StepSeconds(3);
  EXPECT_NEAR(BallPosition().y, -1 + 0.1f + 0.25f, 0.01f);
  // The floor carries no log, so a single entry is expected, and a repeat in any later step of the
  // three seconds would fail here.
  EXPECT_THAT(collisions, ElementsAre("Ball<Floor"));
}

TEST_F(CollisionTest, WithoutAResponseTheBodyPassesThrough) {
  Build(CollisionResponse::None, {10, 0, 0});
  StepSeconds(1);
  EXPECT_GT(BallPosition().x, 9);
  EXPECT_TRUE(collisions.empty());
}

TEST_F(CollisionTest, TriggersDoNotStopABody) {
  Build(CollisionResponse::Stop, {10, 0, 0});
  // Switched after Build but before the first step, so the wall is a trigger for the whole run.
  World().Find("Wall")->GetComponent<BoxCollider>()->IsTrigger = true;
  StepSeconds(1);
  EXPECT_GT(BallPosition().x, 9);
  EXPECT_TRUE(collisions.empty());
}

}  // namespace
