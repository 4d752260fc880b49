// The marker resize: the size goes to the data set that holds the target (deactivated meanwhile)
// and to the object's scale; a target already of that size is left alone; without a tracker only
// the scale changes, with a warning.

#include <gtest/gtest.h>

#include "fake_ar_kit.h"
#include "level/ar_marker.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "support/world_fixture.h"

namespace ar_test {
namespace {

class MarkerTest : public testing_support::WorldFixture {
 protected:
  engine::ArTracker& Tracker() { return World().Service<engine::ArTracker>(); }
  engine::GameObject& Target() { return World().CreateObject("PadvinderKaart"); }
  FakeArKit::Script Kit;
};

TEST_F(MarkerTest, TheSizeGoesToTheDataSetHoldingTheTarget) {
  Tracker().SetKit(std::make_unique<FakeArKit>(Kit));
  engine::GameObject& target = Target();
  padvinder::ResizeMarker(World(), target, {12, 12});
  EXPECT_EQ(Tracker().DataSets()[0].Trackables[0].Size, (engine::Vector2{12, 12}));
  EXPECT_EQ(Tracker().DataSets()[1].Trackables[0].Size, (engine::Vector2{90, 90}));
  EXPECT_EQ(Tracker().ActiveDataSets().size(), 2u);
  EXPECT_EQ(target.GetTransform().LocalScale(), (engine::Vector3{12, 1, 12}));
}

TEST_F(MarkerTest, ATargetOfThatSizeAlreadyLeavesTheTrackerAlone) {
  Tracker().SetKit(std::make_unique<FakeArKit>(Kit));
  engine::GameObject& target = Target();
  target.GetTransform().SetLocalScale({5, 1, 5});
  padvinder::ResizeMarker(World(), target, {5, 5});
  EXPECT_EQ(Tracker().DataSets()[0].Trackables[0].Size, (engine::Vector2{180, 180}));
}

TEST_F(MarkerTest, WithoutATrackerOnlyTheScaleChanges) {
  engine::GameObject& target = Target();
  padvinder::ResizeMarker(World(), target, {2, 3});
  EXPECT_EQ(target.GetTransform().LocalScale(), (engine::Vector3{2, 1, 3}));
  EXPECT_TRUE(
      Log.Contains("[AR] Target PadvinderKaart: no object tracker, the scaling is only virtual and no proof "
                   "that it works on a device"));
}

}  // namespace
}  // namespace ar_test
