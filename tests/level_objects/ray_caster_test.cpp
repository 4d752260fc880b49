// Light beams: casters, prisms and receivers from their templates, switching a bridge.

#include <gtest/gtest.h>

#include "level_objects/beam_fixture.h"
#include "platform/box_collider.h"
#include "support/case_name.h"

namespace padvinder::level_objects_test {
namespace {

using testing_support::CaseName;

// Creates the level controller up front, because an emitter without one casts nothing, as the
// NoController case shows. CooldownTest derives from BeamFixture directly so that it can leave the
// controller out.
class BeamTest : public BeamFixture {
 protected:
  BeamTest() { Controller(); }
};

TEST_F(BeamTest, AReceiverHitTwiceSwitchesItsBridgeOnce) {
  RayCaster& caster = Caster({0, 0, 0});
  RayCaster& receiver = Receiver({0, 0, 4});
  ActionableBehavior& bridge = Bridge();
  StepSeconds(Cooldown);
  ASSERT_TRUE(receiver.Active());
  EXPECT_TRUE(receiver.IsActivated());
  EXPECT_TRUE(receiver.Beam->ActiveSelf()) << "a lit receiver glows";
  EXPECT_TRUE(bridge.State);
  // The receiver's front face is 0.3 before its centre; the stop lies 0.1 beyond the hit.
  EXPECT_NEAR(Stop(caster), 3.8f, 1e-4f);
  const engine::Transform& beam = caster.Beam->GetTransform();
  // The beam's mesh spans local y from -0.5 to 0.5, so the distance between those two points in
  // the world is its scaled length.
  EXPECT_NEAR((beam.TransformPoint({0, 0.5f, 0}) - beam.TransformPoint({0, -0.5f, 0})).Magnitude(), 3.8f, 1e-4f)
      << "the visible beam reaches the stop";

  for (int frame = 0; frame < 3; ++frame) {
    Step();
    EXPECT_TRUE(bridge.State) << "hit every frame, switched once";
  }

  // The effects are asserted before the next step: putting out runs through receiver and bridge
  // within the call. The caster itself still casts, so one step lights the receiver again.
  caster.Desactivate();
  EXPECT_FALSE(receiver.Active());
  EXPECT_FALSE(receiver.Beam->ActiveSelf());
  EXPECT_FALSE(bridge.State) << "put out, the receiver switches its bridge back";
  Step();
  EXPECT_TRUE(receiver.Active());
  EXPECT_TRUE(bridge.State) << "hit again, it switches it again";
}

struct CooldownCase {
  const char* Name;
  bool Controller;
  double Seconds;  // until the receiver is lit; negative: never within the limit
};

class CooldownTest : public BeamFixture, public testing::WithParamInterface<CooldownCase> {};

TEST_P(CooldownTest, AnEmitterCastsOnlyAfterItsStartCooldownInARunningLevel) {
  if (GetParam().Controller) Controller();
  Caster({0, 0, 0});
  RayCaster& receiver = Receiver({0, 0, 4});
  Bridge();
  // The limit of 5 seconds lies beyond the expected 3; a negative result means the receiver was
  // still dark when it ran out.
  const double seconds = SecondsUntil([&] { return receiver.Active(); }, 5);
  if (GetParam().Seconds < 0) {
    EXPECT_LT(seconds, 0);
  } else {
    EXPECT_NEAR(seconds, GetParam().Seconds, 2.01 * Frame);
  }
}

INSTANTIATE_TEST_SUITE_P(Beams, CooldownTest,
                         testing::Values(CooldownCase{"InALevel", true, 3.0}, CooldownCase{"NoController", false, -1}),
                         CaseName());

struct ObstacleCase {
  const char* Name;
  const char* Tag;
  float Stop;  // where the caster's beam stops once the obstacle stands in it
};

class ObstacleTest : public BeamTest, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleTest, OnlyWhatIsNotTheAvatarCutsTheBeam) {
  RayCaster& caster = Caster({0, 0, 0});
  RayCaster& receiver = Receiver({0, 0, 4});
  ActionableBehavior& bridge = Bridge();
  StepSeconds(Cooldown);
  ASSERT_TRUE(bridge.State);

  engine::GameObject& standing = Object("Standing", {0, 0, 2});
  standing.SetTag(GetParam().Tag);
  auto& body = standing.AddComponent<engine::BoxCollider>();
  // Half the depth of 0.5 puts the front face at z = 2 - 0.25 = 1.75, and the stop lies 0.1
  // further, at 1.85. The centre at half the height of 1.8 stands the box on the ground.
  body.Size = {0.5f, 1.8f, 0.5f};
  body.Center = {0, 0.9f, 0};
  Step(5);
  EXPECT_NEAR(Stop(caster), GetParam().Stop, 1e-4f);
  // The crate shortens the beam before the receiver, at 1.85 instead of 3.8, but the receiver
  // keeps its state. Compare BlockTest, where a Block in the same beam does put out what lies
  // behind it.
  EXPECT_TRUE(receiver.Active()) << "only putting out darkens a receiver";
  EXPECT_TRUE(bridge.State);
}

INSTANTIATE_TEST_SUITE_P(Beams, ObstacleTest,
                         testing::Values(ObstacleCase{"Avatar", "Player", 3.8f},
                                         ObstacleCase{"Crate", "Untagged", 1.75f + 0.1f}),
                         CaseName());

// Caster at the origin beaming along +z into a prism at (0, 0, 4), which sends the beam along -x
// to a receiver at (-4, 0, 4).
class ChainTest : public BeamTest {
 protected:
  ChainTest() : caster(Caster({0, 0, 0})), prism(Prism({0, 0, 4})), receiver(Receiver({-4, 0, 4})), bridge(Bridge()) {}

  void LightChain() {
    // Twice the wait of the single receiver tests, since the light has to pass through the prism
    // before it reaches the receiver.
    StepSeconds(2 * Cooldown);
    ASSERT_TRUE(prism.Active());
    ASSERT_TRUE(receiver.Active());
    ASSERT_TRUE(bridge.State);
  }
  // Expects prism, receiver and bridge to agree; a half-lit chain fails whichever value is passed.
  void ExpectChain(bool lit) const {
    EXPECT_EQ(prism.Active(), lit);
    EXPECT_EQ(prism.IsActivated(), lit);
    EXPECT_EQ(receiver.Active(), lit);
    EXPECT_EQ(bridge.State, lit);
  }

  // Members are initialised in this order, after the BeamTest base: the controller exists first,
  // then caster, prism, receiver and bridge are created in turn. Reordering the declarations
  // reorders the creation.
  RayCaster& caster;
  RayCaster& prism;
  RayCaster& receiver;
  ActionableBehavior& bridge;
};

TEST_F(ChainTest, TurningTheCasterPutsOutTheChainUntilTheTurnEnds) {
  LightChain();
  EXPECT_TRUE(ActionableOf(caster).TryToActivate(nullptr));
  // No step lies between the switch and this check, so the whole chain must go dark within the
  // call.
  ExpectChain(false);
  EXPECT_TRUE(ActionableOf(prism).CasterActivate.empty());

  const double relit = SecondsUntil([&] { return bridge.State; }, 3);
  // One second is well below the 3 an emitter waits at its start, so a turn must not begin that
  // cooldown anew.
  EXPECT_NEAR(relit, 1.0, 3 * Frame) << "the beam waits for the turning animation's end";
  ExpectChain(true);
}

struct BlockCase {
  const char* Name;
  Vector3 At;
  bool ChainLit;
};

class BlockTest : public ChainTest, public testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTest, ABlockInTheCastersBeamPutsOutItsChain) {
  LightChain();
  Block(GetParam().At);
  Step(10);
  // A block between caster and prism darkens the whole chain; one between prism and receiver
  // leaves even the receiver lit.
  ExpectChain(GetParam().ChainLit);
  EXPECT_TRUE(caster.IsActivated()) << "a caster keeps emitting";
}

INSTANTIATE_TEST_SUITE_P(Beams, BlockTest,
                         testing::Values(BlockCase{"InTheCastersBeam", {0, 0, 2}, false},
                                         BlockCase{"InThePrismsBeam", {-2, 0, 4}, true}),
                         CaseName());

struct EntryCase {
  const char* Name;
  Vector3 CasterAt;
  float CasterYaw;
  float RotatorYaw;  // of the prism at (0, 0, 4), once lit
  bool LitAhead;     // the receiver at (0, 0, 8) rather than the one at (-4, 0, 4)
};

class PrismEntryTest : public BeamTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(PrismEntryTest, APrismTurnsTheBeamByTheColliderItEnters) {
  const EntryCase& c = GetParam();
  Caster(c.CasterAt, c.CasterYaw);
  RayCaster& prism = Prism({0, 0, 4});
  RayCaster& ahead = Receiver({0, 0, 8});
  RayCaster& aside = Receiver({-4, 0, 4});
  Bridge();
  StepSeconds(2 * Cooldown);
  ASSERT_TRUE(prism.Active());
  // The rotator's yaw is the direction the beam leaves in. 270 faces -x, towards the receiver at
  // (-4, 0, 4); 0 faces +z, towards the one at (0, 0, 8). The second caster stands at (4, 0, 4)
  // with yaw -90 and so shines along -x into the prism.
  EXPECT_NEAR(prism.Rotator->LocalEulerAngles().y, c.RotatorYaw, 1e-3f);
  EXPECT_EQ(ahead.Active(), c.LitAhead);
  // The other receiver must stay dark, so a beam leaving on both sides fails as well.
  EXPECT_EQ(aside.Active(), !c.LitAhead);
}

INSTANTIATE_TEST_SUITE_P(Beams, PrismEntryTest,
                         testing::Values(EntryCase{"Collider1", {0, 0, 0}, 0, 270, false},
                                         EntryCase{"Collider0", {4, 0, 4}, -90, 0, true}),
                         CaseName());

TEST_F(BeamTest, TheTemplatesBuildCleanly) {
  Caster({0, 0, 0});
  Prism({0, 0, 4});
  Receiver({-4, 0, 4});
  Block({6, 0, 0});
  Step(2);
  // Warnings pass; a line at Error level fails the test and prints its text.
  for (const engine::LogLine& line : Log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
}

}  // namespace
}  // namespace padvinder::level_objects_test
