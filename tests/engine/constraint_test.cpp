/*
 * These tests place objects, attach constraints that derive position or rotation from weighted
 * source transforms, and check the resulting pose. Some call Evaluate directly to test the
 * arithmetic of one constraint; others step the world, so that the constraint system picks the
 * order and frame effects show. The later tests cover that order, along chains, between parents
 * and children and in rings, and then the same settings loaded from scene JSON. Sources and
 * options are set before the evaluation or step that is meant to use them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vector_near.h"
#include "platform/aim_constraint.h"
#include "platform/constraint_system.h"
#include "platform/constraints.h"
#include "platform/parent_constraint.h"
#include "platform/position_constraint.h"
#include "platform/rotation_constraint.h"
#include "support/world_fixture.h"

using engine::AimConstraint;
using engine::Axis;
using engine::ConstraintSource;
using engine::GameObject;
using engine::ParentConstraint;
using engine::PositionConstraint;
using engine::Quaternion;
using engine::RotationConstraint;
using engine::Vector3;

using engine_test::Near;

namespace {

class ConstraintTest : public testing_support::WorldFixture {
 protected:
  // The position is set after the parent is attached and is a world position: O under a parent at
  // (0, 4, 0) still starts at (0, 0, 7), not at (0, 4, 7).
  GameObject& Object(const std::string& name, Vector3 position = {}, engine::Transform* parent = nullptr) {
    GameObject& o = World().CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    return o;
  }
};

// --- positions: weights, rest, offset, axes ---

struct PositionCase {
  const char* Name;
  float WeightA, WeightB;  // sources A at (0, 0, 0) and B at (10, 0, 0)
  float Weight;
  Axis Axes;
  Vector3 Offset;
  Vector3 Expected;  // the object starts at (0, 0, 7) under a parent at (0, 4, 0), rest local (0, 1, 0)
};

class PositionWeightTest : public ConstraintTest, public testing::WithParamInterface<PositionCase> {};

TEST_P(PositionWeightTest, PlacesByTheWeightedSourcesRestAndAxes) {
  const PositionCase& c = GetParam();
  GameObject& a = Object("A", {0, 0, 0});
  GameObject& b = Object("B", {10, 0, 0});
  GameObject& parent = Object("Parent", {0, 4, 0});
  GameObject& o = Object("O", {0, 0, 7}, &parent.GetTransform());
  auto& constraint = o.AddComponent<PositionConstraint>();
  constraint.AddSource({&a.GetTransform(), c.WeightA});
  constraint.AddSource({&b.GetTransform(), c.WeightB});
  // The rest point is local to the parent. With the parent at height 4 it lies at (0, 5, 0) in the
  // world, which is the value the expected results blend with.
  constraint.TranslationAtRest = {0, 1, 0};
  constraint.TranslationOffset = c.Offset;
  constraint.Weight = c.Weight;
  constraint.TranslationAxis = c.Axes;
  // Evaluated directly, without a step, so the result depends on this one constraint and not on
  // frame order.
  constraint.Evaluate();
  EXPECT_TRUE(Near(o.GetTransform().Position(), c.Expected));
}

// Worked values: weights 1 and 3 give (1 * 0 + 3 * 10) / 4 = 7.5, and weights 1 and 10 give 100 /
// 11. Half constraint weight lands midway between the rest point (0, 5, 0) and the source (10, 0,
// 0), at (5, 2.5, 0). An axis that is left out keeps the object's starting world value, not the
// rest value, which is why z stays 7 in the Y case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionWeightTest,
    testing::Values(PositionCase{"EqualWeightsAverage", 1, 1, 1, Axis::All, {}, {5, 0, 0}},
                    PositionCase{"HeavierSourceWins", 1, 3, 1, Axis::All, {}, {7.5f, 0, 0}},
                    PositionCase{"WeightsAboveOneStillAverage", 1, 10, 1, Axis::All, {}, {100.0f / 11.0f, 0, 0}},
                    // Total 0.5: the rest point (0, 5, 0) in the world fills the other half.
                    PositionCase{"LightSourcesLeaveRoomForRest", 0.25f, 0.25f, 1, Axis::All, {}, {2.5f, 2.5f, 0}},
                    PositionCase{"ZeroWeightSourceIgnored", 0, 1, 1, Axis::All, {}, {10, 0, 0}},
                    PositionCase{"HalfWeightBlendsFromRest", 0, 1, 0.5f, Axis::All, {}, {5, 2.5f, 0}},
                    PositionCase{"NoWeightSitsAtRest", 0, 1, 0, Axis::All, {}, {0, 5, 0}},
                    PositionCase{"OffsetAddsInWorldSpace", 0, 1, 1, Axis::All, {0, 2, -1}, {10, 2, -1}},
                    PositionCase{"OnlyYKeepsTheOtherAxes", 0, 1, 1, Axis::Y, {0, 2, 0}, {0, 2, 7}},
                    PositionCase{"XZKeepsTheHeight", 0, 1, 1, Axis::XZ, {0, 2, 0}, {10, 0, 0}},
                    PositionCase{"NoAxesNoChange", 0, 1, 1, Axis::None, {}, {0, 0, 7}}),
    [](const testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.Name); });

TEST_F(ConstraintTest, WithoutUsableSourcesOrWhenInactiveNothingMoves) {
  GameObject& source = Object("Source", {3, 3, 3});
  GameObject& o = Object("O", {1, 2, 3});
  auto& constraint = o.AddComponent<PositionConstraint>();
  // With an empty source list the object must keep its place and not fall back to the rest point.
  constraint.Evaluate();
  EXPECT_TRUE(Near(o.GetTransform().Position(), {1, 2, 3})) << "no sources";
  constraint.AddSource({&source.GetTransform(), 1});
  constraint.ConstraintActive = false;
  Step();
  EXPECT_TRUE(Near(o.GetTransform().Position(), {1, 2, 3})) << "switched off";
  // The constraint is still off while its source is destroyed, so the last step is the first one
  // in which it runs with the source gone.
  World().Destroy(&source);
  Step();
  constraint.ConstraintActive = true;
  Step();
  EXPECT_TRUE(Near(o.GetTransform().Position(), {1, 2, 3})) << "the only source is gone";
}

// AddSource returns the index of the new entry, and the other calls take that index. A bad index
// must neither fail hard nor change the list.
TEST_F(ConstraintTest, SourcesAreEditedByIndex) {
  GameObject& a = Object("A");
  GameObject& b = Object("B");
  auto& constraint = Object("O").AddComponent<PositionConstraint>();
  EXPECT_EQ(constraint.AddSource({&a.GetTransform(), 1}), 0);
  EXPECT_EQ(constraint.AddSource({&b.GetTransform(), 0.5f}), 1);
  constraint.SetSource(1, {&a.GetTransform(), 0.25f});
  EXPECT_EQ(constraint.GetSource(1).SourceTransform, &a.GetTransform());
  EXPECT_EQ(constraint.GetSource(1).Weight, 0.25f);
  // Two sources exist, so index 5 is out of range. The call logs a message with the object's name
  // and adds nothing, as the count of 1 after one removal confirms.
  constraint.SetSource(5, {&b.GetTransform(), 1});
  EXPECT_TRUE(Log.Contains("Constraint on O has no source 5"));
  constraint.RemoveSource(0);
  EXPECT_EQ(constraint.SourceCount(), 1);
  // Reading past the end gives a source with a null transform, so callers can test for that.
  EXPECT_EQ(constraint.GetSource(3).SourceTransform, nullptr);
}

// --- rotations ---

TEST_F(ConstraintTest, RotationBlendsTowardsAHeavierOwnHeadingOverFrames) {
  // A model turning smoothly: the aim dummy weighs 1, the model's own previous heading 10.
  GameObject& dummy = Object("Dummy");
  dummy.GetTransform().SetEulerAngles({0, 90, 0});
  GameObject& model = Object("Model");
  auto& turn = model.AddComponent<RotationConstraint>();
  turn.AddSource({&dummy.GetTransform(), 1});
  // The model is a source of its own constraint, so each frame starts from the heading the last
  // one left. That feedback turns a fixed weighting into a gradual turn.
  turn.AddSource({&model.GetTransform(), 10});
  turn.RotationAxis = Axis::Y;
  Step();
  const float first = model.GetTransform().EulerAngles().y;
  // The dummy has 1 part in 11 of the weight, and 90 / 11 is about 8.2 degrees, inside the 5 to 10
  // window.
  EXPECT_GT(first, 5.0f);
  EXPECT_LT(first, 10.0f) << "a small part of the way in one frame";
  // Each frame leaves roughly 10/11 of the remaining angle, so after 200 more the gap is far below
  // the tolerance of 0.01.
  Step(200);
  EXPECT_NEAR(model.GetTransform().EulerAngles().y, 90.0f, 0.01f);
}

TEST_F(ConstraintTest, RotationRestOffsetAndLockedAxes) {
  GameObject& source = Object("Source");
  source.GetTransform().SetEulerAngles({30, 60, 0});
  GameObject& o = Object("O");
  o.GetTransform().SetEulerAngles({0, 0, 15});
  auto& constraint = o.AddComponent<RotationConstraint>();
  constraint.AddSource({&source.GetTransform(), 1});
  constraint.RotationAxis = Axis::Y;
  constraint.Evaluate();
  // The yaw of 60 comes from the source, while the object keeps its own x of 0 and z of 15.
  EXPECT_TRUE(Near(o.GetTransform().LocalEulerAngles(), {0, 60, 15}, 1e-3f)) << "the tilt of the source is not taken";
  constraint.RotationAxis = Axis::All;
  constraint.RotationOffset = {0, 10, 0};
  constraint.Evaluate();
  // The order of the product matters: with the offset on the right it turns about the source's
  // tilted y axis, while on the left it would turn about the world's.
  EXPECT_TRUE(o.GetTransform().Rotation() == Quaternion::Euler(30, 60, 0) * Quaternion::Euler(0, 10, 0))
      << "the offset turns in the source's frame";
  // The offset is cleared first, so that the last check sees nothing but the blend between rest
  // and source.
  constraint.RotationOffset = {};
  constraint.RotationAtRest = {0, 20, 0};
  constraint.Weight = 0.5f;
  constraint.Evaluate();
  // At half weight the result is the spherical midpoint between the rest rotation and the
  // source's. The object has no parent, so local and world rotation agree here.
  EXPECT_TRUE(o.GetTransform().Rotation() ==
              Quaternion::Slerp(Quaternion::Euler(0, 20, 0), Quaternion::Euler(30, 60, 0), 0.5f));
}

// --- aiming ---

struct AimCase {
  const char* Name;
  Vector3 Aim;
  Axis Axes;
  Vector3 Target;
  // A unit vector, compared with the aim vector after the object's rotation is applied to it.
  Vector3 AimedAxisWorld;  // where the aim vector ends up pointing
};

class AimTest : public ConstraintTest, public testing::WithParamInterface<AimCase> {};

TEST_P(AimTest, TurnsTheAimVectorAtTheSources) {
  const AimCase& c = GetParam();
  GameObject& target = Object("Target", c.Target);
  GameObject& o = Object("O", {0, 0, 0});
  auto& aim = o.AddComponent<AimConstraint>();
  aim.AimVector = c.Aim;
  aim.RotationAxis = c.Axes;
  aim.AddSource({&target.GetTransform(), 1});
  aim.Evaluate();
  EXPECT_TRUE(Near(o.GetTransform().Rotation() * c.Aim, c.AimedAxisWorld));
  // A turn in heading alone must leave the object upright, so the Y cases expect its up axis to
  // equal the world's.
  EXPECT_TRUE(Near(o.GetTransform().Up(), c.Axes == Axis::Y ? Vector3::up : o.GetTransform().Up()));
}

// Each non-zero component of a unit vector at 45 degrees: (3, 0, 3) normalized is (Half, 0, Half).
const float Half = std::sqrt(0.5f);

// In the yaw cases the height difference is dropped before aiming: (0, 5, 5) becomes (0, 0, 1),
// and (-4, 9, 0) becomes (-1, 0, 0). With all axes free the first of these targets gives (0, Half,
// Half) instead.
INSTANTIATE_TEST_SUITE_P(Cases, AimTest,
                         testing::Values(AimCase{"Forward", Vector3::forward, Axis::All, {3, 0, 3}, {Half, 0, Half}},
                                         AimCase{"RightAxis", Vector3::right, Axis::All, {0, 0, -2}, {0, 0, -1}},
                                         AimCase{"Upwards", Vector3::forward, Axis::All, {0, 5, 5}, {0, Half, Half}},
                                         // Only the heading turns: the target above is looked at level.
                                         AimCase{"YawOnly", Vector3::forward, Axis::Y, {0, 5, 5}, {0, 0, 1}},
                                         AimCase{
                                             "YawOnlyToTheSide", Vector3::forward, Axis::Y, {-4, 9, 0}, {-1, 0, 0}}),
                         [](const testing::TestParamInfo<AimCase>& info) { return std::string(info.param.Name); });

TEST_F(ConstraintTest, AimKeepsUpTowardsTheWorldUpObject) {
  GameObject& target = Object("Target", {0, 0, 10});
  // Seen from the origin, the sky lies along +x and the target along +z. The two directions are
  // perpendicular, so both can be met exactly and up must come out as (1, 0, 0).
  GameObject& sky = Object("Sky", {10, 0, 0});
  auto& aim = Object("O").AddComponent<AimConstraint>();
  aim.AddSource({&target.GetTransform(), 1});
  aim.WorldUp = AimConstraint::WorldUpType::ObjectUp;
  aim.SetWorldUpObject(&sky.GetTransform());
  aim.Evaluate();
  EXPECT_TRUE(Near(aim.GetTransform().Forward(), {0, 0, 1}));
  EXPECT_TRUE(Near(aim.GetTransform().Up(), {1, 0, 0}));
}

// --- parenting ---

TEST_F(ConstraintTest, ParentConstraintFollowsLikeAChildWithPerSourceOffsets) {
  GameObject& first = Object("First", {5, 0, 0});
  first.GetTransform().SetEulerAngles({0, 90, 0});
  GameObject& second = Object("Second", {0, 0, 10});
  GameObject& o = Object("O");
  auto& parent = o.AddComponent<ParentConstraint>();
  parent.AddSource({&first.GetTransform(), 1});
  // The second source starts with weight 0 and has no influence until the weights are swapped
  // below.
  parent.AddSource({&second.GetTransform(), 0});
  parent.SetTranslationOffset(0, {0, 0, 2});  // two ahead of the first source: +x once it faces x
  // The rotation offset adds to the source's yaw, 90 + 45 = 135. The position is 5 plus the turned
  // offset of 2, which gives x = 7.
  parent.SetRotationOffset(0, {0, 45, 0});
  parent.Evaluate();
  EXPECT_TRUE(Near(o.GetTransform().Position(), {7, 0, 0}));
  EXPECT_NEAR(o.GetTransform().EulerAngles().y, 135.0f, 1e-3f);
  // Swapping the weights hands the object over to the other source.
  parent.SetSource(0, {&first.GetTransform(), 0});
  // No offsets were set for index 1, so the object must take the second source's exact pose. Any
  // trace of the offsets of index 0 would show up here.
  parent.SetSource(1, {&second.GetTransform(), 1});
  parent.Evaluate();
  EXPECT_TRUE(Near(o.GetTransform().Position(), {0, 0, 10}));
  EXPECT_NEAR(Quaternion::Angle(o.GetTransform().Rotation(), Quaternion::identity), 0.0f, 1e-2f);
}

// --- when and in what order they run ---

// Notes in LateUpdate where the follower stands.
class Watcher : public engine::Component {
 public:
  // Must be set before the first step, because LateUpdate dereferences it.
  engine::Transform* Watched = nullptr;
  std::vector<Vector3> Seen;

 protected:
  // Adds one entry per frame, so the index into Seen is the number of the step, counted from 0.
  void LateUpdate() override { Seen.push_back(Watched->Position()); }
};

TEST_F(ConstraintTest, ChainsRunSourcesFirstBeforeOtherLateWork) {
  GameObject& leader = Object("Leader", {0, 0, 0});
  GameObject& last = Object("Last");
  GameObject& middle = Object("Middle");
  // Enabled in the wrong order on purpose: the end of the chain first.
  last.AddComponent<PositionConstraint>().AddSource({&middle.GetTransform(), 1});
  // The dependency runs leader, middle, last, so middle has to be evaluated before last although
  // it was added after it.
  middle.AddComponent<PositionConstraint>().AddSource({&leader.GetTransform(), 1});
  auto& watcher = Object("Watcher").AddComponent<Watcher>();
  watcher.Watched = &last.GetTransform();
  Step();
  // The first step ran with everything at the origin. After this move a single step must carry the
  // change through both links: if last ran before middle, or the watcher before the constraints,
  // the second entry would still be at the origin.
  leader.GetTransform().SetPosition({4, 0, 0});
  Step();
  ASSERT_EQ(watcher.Seen.size(), 2u);
  EXPECT_TRUE(Near(watcher.Seen[1], {4, 0, 0}));
  EXPECT_EQ(World().Service<engine::ConstraintSystem>().Ordered().front(), middle.GetComponent<PositionConstraint>());
}

TEST_F(ConstraintTest, AimAfterPositionOnTheSameObjectAndChildrenAfterParents) {
  GameObject& target = Object("Target", {0, 0, 10});
  GameObject& mover = Object("Mover", {-3, 0, 0});
  GameObject& rig = Object("Rig");
  GameObject& eye = Object("Eye", {}, &rig.GetTransform());
  // The components are added in the reverse of the order they must run in: the aim before the
  // position, and the child's before the parent's.
  auto& look = eye.AddComponent<AimConstraint>();
  look.AddSource({&target.GetTransform(), 1});
  auto& place = eye.AddComponent<PositionConstraint>();
  place.AddSource({&mover.GetTransform(), 1});
  rig.AddComponent<PositionConstraint>().AddSource({&mover.GetTransform(), 1});
  place.TranslationOffset = {0, 0, 5};
  Step();
  // The mover at (-3, 0, 0) plus the offset gives (-3, 0, 5). If the rig moved after the eye was
  // placed, it would carry its child along to x = -6.
  EXPECT_TRUE(Near(eye.GetTransform().Position(), {-3, 0, 5}));
  // From (-3, 0, 5) to the target at (0, 0, 10) is (3, 0, 5). Aiming before the move would have
  // used the old position and a different direction.
  EXPECT_TRUE(Near(eye.GetTransform().Forward(), Vector3(3, 0, 5).Normalized()));
  const auto& order = World().Service<engine::ConstraintSystem>().Ordered();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], rig.GetComponent<PositionConstraint>());
  EXPECT_EQ(order[1], &place);
  EXPECT_EQ(order[2], &look);
}

// No order can put both sources first, so the ring must still be run in some order and not be
// skipped or loop forever.
TEST_F(ConstraintTest, ConstraintsThatFollowEachOtherInARingStillRun) {
  GameObject& a = Object("A", {1, 0, 0});
  GameObject& b = Object("B", {2, 0, 0});
  a.AddComponent<PositionConstraint>().AddSource({&b.GetTransform(), 1});
  b.AddComponent<PositionConstraint>().AddSource({&a.GetTransform(), 1});
  Step();
  // A runs first and takes B's x of 2; B then copies A, which is already at 2. The other order
  // would leave both at 1.
  EXPECT_TRUE(Near(a.GetTransform().Position(), {2, 0, 0}));
  EXPECT_TRUE(Near(b.GetTransform().Position(), {2, 0, 0}));
}

// --- scene files ---

TEST_F(ConstraintTest, SceneFilesSetSourcesAxesAndOffsets) {
  // Registered before the load, since the scene names its constraints by type.
  engine::RegisterConstraintComponents(World().Components());
  // The scene mixes the accepted spellings: axes as a name or a number, a source without a weight,
  // and a null source. The load must accept all of them.
  const auto scene = engine::Json::parse(R"({"objects": [
    {"name": "Avatar", "position": [2, 0, 3]},
    {"name": "Locator", "components": [
      {"type": "PositionConstraint", "Sources": [{"Source": "Avatar", "Weight": 1}], "TranslationAxis": "XZ",
       "TranslationOffset": [0, 9, 1]},
      {"type": "AimConstraint", "Sources": [{"Source": "Avatar"}], "WorldUp": "Vector", "RotationAxis": 2}]},
    {"name": "Camera", "components": [
      {"type": "ParentConstraint", "Sources": [{"Source": "Locator", "Weight": 1}, {"Source": null, "Weight": 1}],
       "TranslationOffsets": [[0, 1, -4]], "ConstraintActive": false}]}
  ]})");
  ASSERT_TRUE(World().LoadSceneObjects(scene, "constraint scene")) << testing::PrintToString(Log.Texts());
  const auto* place = World().Find("Locator")->GetComponent<PositionConstraint>();
  EXPECT_EQ(place->GetSource(0).SourceTransform, &World().Find("Avatar")->GetTransform());
  // The scene gives this axis as the number 2, which reads as Axis::Y.
  EXPECT_EQ(World().Find("Locator")->GetComponent<AimConstraint>()->RotationAxis, Axis::Y);
  Step();
  // The avatar at (2, 0, 3) plus the offset (0, 9, 1) gives x = 2 and z = 4. The 9 has no effect
  // because XZ leaves the height alone.
  EXPECT_TRUE(Near(World().Find("Locator")->GetTransform().Position(), {2, 0, 4}));
  EXPECT_EQ(World().Find("Camera")->GetTransform().Position(), Vector3::zero) << "inactive constraint";
  const auto bad = engine::Json::parse(R"({"objects": [
    {"name": "Broken", "components": [{"type": "AimConstraint", "Sources": [5]}]}]})");
  EXPECT_FALSE(World().LoadSceneObjects(bad, "bad scene"));
  // The source entry is a bare 5, not an object of fields. The load reports failure by returning
  // false, and the log names the field and the item, counted from 0.
  EXPECT_THAT(Log.Texts(), testing::Contains(testing::HasSubstr("field 'Sources': item 0")));
}

}  // namespace
