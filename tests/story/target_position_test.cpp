/*
 * Moves elements over a canvas frame by frame and checks where they stand, when they arrive and
 * what happens to them then. A test builds a mover, gives it a target or an entrance, steps the
 * world and reads the position, the Reached state and the list of arrivals. Arrivals come in
 * through a static event that the fixture listens to, so their order can be compared as well. The
 * frame counts rest on 60 frames per second and on a default speed that leaves nine tenths of the
 * distance after each frame.
 */
#include "story/target_position.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;

// Elements on a canvas, and the names of every arrival reported.
class TargetPositionTest : public testing_support::WorldFixture {
 protected:
  // The canvas comes first because Mover looks it up by name and uses the result without a check.
  TargetPositionTest() {
    World().CreateObject("Canvas").AddComponent<engine::ui::Canvas>();
    _subscription =
        TargetPosition::TargetReached.Subscribe([this](const std::string& name) { Arrivals.push_back(name); });
  }
  // The event is static and outlives the fixture, while the handler holds a pointer to it. Without
  // this, an arrival in a later test would write into a destroyed Arrivals.
  ~TargetPositionTest() override { TargetPosition::TargetReached.Unsubscribe(_subscription); }

  // Builds an element under the canvas at the given position. SendCallBack is switched on here,
  // because without it an arrival is never added to Arrivals.
  TargetPosition& Mover(const std::string& name, Vector2 position = {}) {
    GameObject& o = World().CreateObject(name, &World().Find("Canvas")->GetTransform());
    o.AddComponent<engine::ui::RectTransform>().AnchoredPosition = position;
    auto& mover = o.AddComponent<TargetPosition>();
    mover.SendCallBack = true;
    return mover;
  }
  static Vector2 Position(const TargetPosition& mover) {
    return mover.GetComponent<engine::ui::RectTransform>()->AnchoredPosition;
  }
  // Frames until the mover arrives, at most `limit`.
  int FramesToArrive(const TargetPosition& mover, int limit = 600) {
    // A mover without a target counts as arrived and gives 0. One that never arrives gives the
    // limit, so a failing test ends and does not hang.
    int frames = 0;
    while (!mover.Reached() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }

  std::vector<std::string> Arrivals;

 private:
  engine::EventHandlerId _subscription;
};

// After 45 frames 0.87 of the 100 units is left, just over the threshold; frame 46 brings it to
// 0.79. The mover is not snapped onto its target, which is why more than 0.5 must remain.
TEST_F(TargetPositionTest, ArrivesWithinTheThresholdAndReportsOnce) {
  TargetPosition& mover = Mover("Panel");
  mover.SetTarget(100);
  // 100 x 0.9^n <= 0.8 first holds for n = 46 at 60 frames per second.
  EXPECT_EQ(FramesToArrive(mover), 46);
  const float left = Vector2::Distance(Position(mover), {100, 0});
  EXPECT_LE(left, mover.MagnitudeToReach);
  EXPECT_GT(left, 0.5f) << "stays where the last step left it";
  // The component switches itself off on arrival. The 30 further frames show that no second report
  // follows.
  EXPECT_FALSE(mover.Enabled());
  Step(30);
  EXPECT_THAT(Arrivals, ElementsAre("Panel"));
}

TEST_F(TargetPositionTest, ArrivalIsSilentWithoutSendCallBackAndLoggedWithPrintDone) {
  TargetPosition& quiet = Mover("Quiet");
  quiet.SendCallBack = false;
  TargetPosition& loud = Mover("Loud");
  loud.PrintDone = true;
  quiet.SetTargetY(5);
  loud.SetTargetY(5);
  // At nine tenths per frame, 5 units shrink to 0.75 in 18 frames, so 40 frames are ample for
  // both.
  Step(40);
  EXPECT_TRUE(quiet.Reached());
  EXPECT_THAT(Arrivals, ElementsAre("Loud"));
  EXPECT_EQ(Log.Count("end reached"), 1);
}

// Active is read only when the object survives, so its value in the Destroy case has no effect.
struct ArrivalCase {
  std::string Name;
  TargetReachedAction Action;
  bool Active;
  bool Destroyed;
};

class ArrivalActionTest : public TargetPositionTest, public testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalActionTest, AppliesTheActionOnArrival) {
  TargetPosition& mover = Mover("Banner", {50, 0});
  // The reference to the mover dangles once its object is destroyed. The Ref turns empty instead,
  // so it can still be asked afterwards.
  const engine::Ref<GameObject> object = &mover.GetGameObject();
  mover.SetTarget({0, 0}, GetParam().Action, 0);
  // One frame brings the 50 units down to 45, far from arrival, so the action must not have been
  // applied yet. Arrival takes 40 frames, well within the 60 that follow.
  Step();
  EXPECT_TRUE(object->ActiveSelf()) << "still moving";
  Step(60);
  ASSERT_EQ(!object, GetParam().Destroyed);
  if (object) {
    EXPECT_EQ(object->ActiveSelf(), GetParam().Active);
  }
  EXPECT_THAT(Arrivals, ElementsAre("Banner"));
}

INSTANTIATE_TEST_SUITE_P(Actions, ArrivalActionTest,
                         testing::Values(ArrivalCase{"Nothing", TargetReachedAction::Nothing, true, false},
                                         ArrivalCase{"Disable", TargetReachedAction::Disable, false, false},
                                         ArrivalCase{"Destroy", TargetReachedAction::Destroy, false, true}),
                         testing_support::CaseName());

// A LerpSpeed of 3 would overshoot the target if used as it is. The cap lets one frame cover 50 of
// the 100 units.
TEST_F(TargetPositionTest, SpeedIsCappedAtHalfTheDistancePerFrame) {
  TargetPosition& mover = Mover("Fast");
  mover.LerpSpeed = 3;
  mover.SetTarget(100);
  Step();
  EXPECT_NEAR(Position(mover).x, 50, 1e-3);
}

// The exit runs from TargetPos, here left at its default of (0, 0), to StartOrigin. The element
// therefore first jumps away from (300, 300). The 100 units go 50, 25, 12.5, 6.25, 3.13, 1.56:
// still over 2 after five frames, under it after the sixth.
TEST_F(TargetPositionTest, DestroyingExitIsFastAndEndsEarly) {
  TargetPosition& mover = Mover("Skip", {300, 300});
  mover.StartOrigin = {-100, 0};
  const engine::Ref<GameObject> object = &mover.GetGameObject();
  mover.ReverseStartAnim(TargetReachedAction::Destroy);
  EXPECT_EQ(Position(mover), Vector2(0, 0)) << "starts from TargetPos";
  // Halving 100 units reaches 2 or less after 6 frames.
  Step(5);
  // Has to stop the test on failure, since the next line uses the mover, which is gone if its
  // object is.
  ASSERT_TRUE(object);
  EXPECT_FALSE(mover.Reached());
  Step();
  EXPECT_FALSE(object);
}

TEST_F(TargetPositionTest, LongFrameLandsOnTheTarget) {
  TargetPosition& mover = Mover("Slow");
  mover.SetTarget({40, -20}, TargetReachedAction::Nothing, 0);
  // One frame of 0.3 s lasts as long as 18 normal ones. The position is compared exactly, because
  // here nothing of the distance may remain.
  World().Step(0.3);
  EXPECT_EQ(Position(mover), Vector2(40, -20));
  EXPECT_TRUE(mover.Reached());
}

TEST_F(TargetPositionTest, EasyOutStartsFromStandstill) {
  TargetPosition& eased = Mover("Eased");
  eased.EasyOut = true;
  eased.SetTarget(100);
  // Without easing the first frame would cover 10 of the 100 units; eased, it stays under 0.2.
  // After 61 frames the element is still on its way, where a plain mover arrives at frame 46.
  Step();
  EXPECT_LT(Position(eased).x, 0.2f);
  Step(60);
  EXPECT_GT(Position(eased).x, 5.0f) << "the speed ramps up";
  EXPECT_FALSE(eased.Reached());
}

TEST_F(TargetPositionTest, MoveToWhereItIsEndsNextFrame) {
  TargetPosition& mover = Mover("Here", {10, 10});
  // A zero origin counts as none given, so the element stays at (10, 10). With no distance to
  // cover, the arrival is still reported like any other.
  mover.SetTarget({10, 10}, Vector3{}, TargetReachedAction::Nothing);
  Step();
  EXPECT_TRUE(mover.Reached());
  EXPECT_THAT(Arrivals, ElementsAre("Here"));
}

// Start calls one form of SetTarget. Expected is the position straight after that call, before any
// frame has run.
struct OriginCase {
  std::string Name;
  void (*Start)(TargetPosition&);
  Vector2 Expected;
};

class OriginTest : public TargetPositionTest, public testing::WithParamInterface<OriginCase> {};

TEST_P(OriginTest, PlacesAtTheOriginOnlyWhenGiven) {
  TargetPosition& mover = Mover("Element", {7, 8});
  GetParam().Start(mover);
  EXPECT_EQ(Position(mover), GetParam().Expected);
  EXPECT_EQ(mover.Target(), Vector2(500, 500));
}

INSTANTIATE_TEST_SUITE_P(Origins, OriginTest,
                         testing::Values(OriginCase{"FloatZero",
                                                    [](TargetPosition& m) {
                                                      m.SetTarget({500, 500}, TargetReachedAction::Nothing, 0);
                                                    },
                                                    {7, 8}},
                                         OriginCase{"FloatGiven",
                                                    [](TargetPosition& m) {
                                                      // A single number gives the x of the origin and sets
                                                      // y to 0, so the 8 from the start position is lost
                                                      // too.
                                                      m.SetTarget({500, 500}, TargetReachedAction::Nothing, -3);
                                                    },
                                                    {-3, 0}},
                                         OriginCase{"VectorZero",
                                                    [](TargetPosition& m) {
                                                      m.SetTarget({500, 500}, Vector3{}, TargetReachedAction::Nothing);
                                                    },
                                                    {7, 8}},
                                         OriginCase{
                                             "VectorGiven",
                                             [](TargetPosition& m) {
                                               // The vector counts as given because it is not zero
                                               // as a whole. Its x of 0 is therefore applied in
                                               // place of 7, and its z is dropped.
                                               m.SetTarget({500, 500}, Vector3{0, -4, 9}, TargetReachedAction::Nothing);
                                             },
                                             {0, -4}}),
                         testing_support::CaseName());

TEST_F(TargetPositionTest, BouncesTravelTogetherAndReportTheirOwnArrival) {
  TargetPosition& lead = Mover("Lead");
  TargetPosition& middle = Mover("Middle");
  TargetPosition& last = Mover("Last");
  lead.LerpSpeed = 0.5f;
  last.LerpSpeed = 0.05f;
  // The links form a chain, so the move has to pass from lead through middle to last.
  lead.bounces = {&middle};
  middle.bounces = {&last};
  lead.SetTarget({0, 60}, TargetReachedAction::Disable, 0);
  // Checked before any frame has run: target and action are handed on within the SetTarget call
  // itself.
  for (const TargetPosition* m : {&middle, &last}) {
    EXPECT_EQ(m->Target(), Vector2(0, 60));
    EXPECT_EQ(m->Action(), TargetReachedAction::Disable);
    EXPECT_FALSE(m->Reached());
  }
  Step(200);
  // The three speeds differ, so the order of this list shows that each mover arrives in its own
  // time.
  EXPECT_THAT(Arrivals, ElementsAre("Lead", "Middle", "Last"));
  EXPECT_FALSE(last.GetGameObject().ActiveSelf());
}

TEST_F(TargetPositionTest, SetTargetAndDestroyLeavesTheBouncesAlone) {
  TargetPosition& lead = Mover("Lead");
  TargetPosition& other = Mover("Other");
  lead.bounces = {&other};
  lead.SetTargetAndDestroy({20, 0});
  EXPECT_EQ(lead.Action(), TargetReachedAction::Destroy);
  // The other mover never got a target, and a mover without one counts as arrived.
  EXPECT_TRUE(other.Reached());
}

TEST_F(TargetPositionTest, DelayedMoveFiresAfterTheDelayEvenWhenRedirected) {
  TargetPosition& mover = Mover("SkipButton");
  mover.Delay = 0.5f;
  // The delayed move stays pending when a direct SetTarget follows. At 0.45 s the direct target
  // holds; at 0.55 s the delayed one, due at 0.5 s, has replaced both its target and its action.
  mover.SetTargetDelay({-395, 50}, TargetReachedAction::Nothing);
  mover.SetTarget({0, 900}, TargetReachedAction::Disable, 0);
  StepSeconds(0.45);
  EXPECT_EQ(mover.Target(), Vector2(0, 900));
  StepSeconds(0.1);
  EXPECT_EQ(mover.Target(), Vector2(-395, 50));
  EXPECT_EQ(mover.Action(), TargetReachedAction::Nothing);
}

TEST_F(TargetPositionTest, EntranceWaitsItsDelayAndRestartsWhenPlayedAgain) {
  TargetPosition& mover = Mover("Page", {3, 3});
  mover.StartOrigin = {-1920, 0};
  mover.TargetPos = {0, 0};
  mover.Delay = 1;
  mover.DoStartAnim(false, TargetReachedAction::Nothing);
  EXPECT_EQ(Position(mover), Vector2(-1920, 0));
  StepSeconds(0.5);
  // Played again at 0.5 s, the entrance is due at 1.5 s. The check at 1.4 s would find the mover
  // under way if the first entrance, due at 1.0 s, were still alive. At 1.6 s the second one is
  // running.
  mover.DoStartAnim(false, TargetReachedAction::Nothing);
  StepSeconds(0.9);
  EXPECT_TRUE(mover.Reached()) << "the first entrance was cancelled";
  StepSeconds(0.2);
  EXPECT_FALSE(mover.Reached());
  EXPECT_EQ(mover.Target(), Vector2(0, 0));
}

TEST_F(TargetPositionTest, EntranceUnderAHiddenParentOnlyPlacesAndActivates) {
  GameObject& hidden = World().CreateObject("Hidden", &World().Find("Canvas")->GetTransform());
  TargetPosition& mover = Mover("Page");
  mover.GetTransform().SetParent(&hidden.GetTransform());
  mover.GetGameObject().SetActive(false);
  hidden.SetActive(false);
  mover.StartOrigin = {0, -500};
  mover.DoStartAnim(true, TargetReachedAction::Nothing);
  EXPECT_EQ(Position(mover), Vector2(0, -500));
  // ActiveSelf is the element's own flag. The parent is still hidden, so no movement is started
  // and the mover keeps counting as arrived.
  EXPECT_TRUE(mover.GetGameObject().ActiveSelf());
  EXPECT_TRUE(mover.Reached());
}

TEST_F(TargetPositionTest, GoToZeroOnStartPlaysTheEntranceOnce) {
  GameObject& o = World().CreateObject("Intro", &World().Find("Canvas")->GetTransform());
  // Kept inactive while the components and fields are set, so that the entrance finds these values
  // when the object is activated.
  o.SetActive(false);
  o.AddComponent<engine::ui::RectTransform>();
  auto& mover = o.AddComponent<TargetPosition>();
  mover.GoToZeroOnStart = true;
  mover.StartOrigin = {0, -800};
  mover.TargetPos = {0, 10};
  mover.Delay = 0.2f;
  o.SetActive(true);
  EXPECT_EQ(Position(mover), Vector2(0, -800));
  // The 810 units take 66 frames, about 1.1 s, after the 0.2 s delay, so 2 s leave room to spare.
  StepSeconds(2);
  EXPECT_TRUE(mover.Reached());
  EXPECT_LE(Vector2::Distance(Position(mover), {0, 10}), mover.MagnitudeToReach);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_NE(Position(mover), Vector2(0, -800)) << "played once";
}

}  // namespace
}  // namespace padvinder
