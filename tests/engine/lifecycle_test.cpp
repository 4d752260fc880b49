/*
 * Checks when component hooks run, how copies and destruction behave, the order of phases in a
 * frame, and that the engine's services are made once. Recorder components leave a line in a
 * journal for each hook, and the tests compare those lines after stepping the world or changing an
 * object. Lines pile up, so a test that looks at one stretch clears the journal first. The last
 * tests compare the order in which the world makes its services with a list kept here, which has
 * to change along with it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeindex>

#include "engine/recorder.h"
#include "platform/analytics_sink.h"
#include "platform/animator.h"
#include "platform/animator_phase.h"
#include "platform/ar_tracker.h"
#include "platform/audio.h"
#include "platform/camera_picture.h"
#include "platform/constraint_system.h"
#include "platform/credential_store.h"
#include "platform/http_client.h"
#include "platform/input.h"
#include "platform/material_library.h"
#include "platform/physics_world.h"
#include "platform/render_registry.h"
#include "platform/render_settings.h"
#include "platform/screen.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/collider_2d_system.h"
#include "platform/ui/event_system.h"
#include "platform/virtual_camera.h"
#include "platform/web_view.h"
#include "support/world_fixture.h"

using engine::GameObject;
using engine_test::JournalScope;
using engine_test::Recorder;
using testing::ElementsAre;

namespace {

class LifecycleTest : public testing_support::WorldFixture {
 protected:
  // Templates name their component types as text, so "Recorder" has to be registered before one
  // that uses it is copied.
  LifecycleTest() { World().Components().Register<Recorder>("Recorder"); }

  // On an active object Awake and OnEnable run inside AddComponent, before the label is set, so
  // those two lines carry the default label "r". Hooks that run later show the given one.
  Recorder& AddRecorder(GameObject& o, const std::string& label) {
    auto& r = o.AddComponent<Recorder>();
    r.Label = label;
    return r;
  }
  JournalScope journal;
};

TEST_F(LifecycleTest, HooksOfANewComponentRunInOrderAcrossFrames) {
  GameObject& o = World().CreateObject("o");
  AddRecorder(o, "a");
  EXPECT_THAT(journal.Lines, ElementsAre("r.Awake", "r.OnEnable")) << "Label is set after AddComponent returns";
  journal.Lines.clear();
  Step();
  // Start runs in the first frame, ahead of Update, and does not come again in the second.
  EXPECT_THAT(journal.Lines, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  journal.Lines.clear();
  Step();
  EXPECT_THAT(journal.Lines, ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, TemplateCopyAwakensEveryComponentWithReferencesSet) {
  // Reference paths start at the root of the template and not at the object that holds them: "."
  // on the child means Pair itself, as the last check shows.
  Content().Write("Templates/Pair.json", R"({
    "name": "Pair",
    "components": [ {"type": "Recorder", "Label": "first", "Other": "./Child"},
                    {"type": "Recorder", "Label": "second"} ],
    "children": [ {"name": "Child", "components": [ {"type": "Recorder", "Label": "child", "Other": "."} ]} ]
  })");
  const auto* tmpl = World().Resources().LoadTemplate("Templates/Pair");
  ASSERT_NE(tmpl, nullptr);
  GameObject* made = World().Instantiate(*tmpl);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Pair(Clone)");
  // Each component gets Awake and OnEnable together before the next one's turn, and a parent's
  // components come before its child's. The labels are already there in Awake, since a template's
  // fields are filled in first.
  EXPECT_THAT(journal.Lines, ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable",
                                         "child.Awake", "child.OnEnable"));
  const auto recorders = made->GetComponents<Recorder>();
  ASSERT_EQ(recorders.size(), 2u);
  EXPECT_EQ(recorders[0]->Other, &made->GetTransform().GetChild(0)->Owner());
  EXPECT_EQ(made->GetTransform().GetChild(0)->Owner().GetComponent<Recorder>()->Other, made);
}

TEST_F(LifecycleTest, CopyOfALiveObjectPointsIntoTheCopy) {
  GameObject& original = World().CreateObject("Original");
  GameObject& child = World().CreateObject("Child", &original.GetTransform());
  GameObject& outside = World().CreateObject("Outside");
  Recorder& a = AddRecorder(original, "a");
  // This target lies inside the copied tree, so the copy must refer to its own child. The target
  // of b lies outside, so the copy keeps pointing at the same object.
  a.Other = &child;
  Recorder& b = AddRecorder(child, "b");
  b.Other = &outside;
  GameObject* copy = World().Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Recorder>()->Other, &copy->GetTransform().GetChild(0)->Owner());
  EXPECT_EQ(copy->GetTransform().GetChild(0)->Owner().GetComponent<Recorder>()->Other, &outside);
  EXPECT_EQ(copy->GetComponent<Recorder>()->Label, "a");
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnlyWhenActivated) {
  GameObject& parent = World().CreateObject("parent");
  // Switched off before the child exists. The child is active in itself, but its parent keeps it
  // inactive in the hierarchy, so adding the recorder runs no hooks.
  parent.SetActive(false);
  GameObject& child = World().CreateObject("child", &parent.GetTransform());
  AddRecorder(child, "c");
  EXPECT_TRUE(journal.Lines.empty());
  Step();
  EXPECT_TRUE(journal.Lines.empty()) << "no hooks while inactive in the hierarchy";
  parent.SetActive(true);
  // The hooks run inside SetActive; no frame is needed.
  EXPECT_THAT(journal.Lines, ElementsAre("c.Awake", "c.OnEnable"));
  journal.Lines.clear();
  parent.SetActive(false);
  EXPECT_THAT(journal.Lines, ElementsAre("c.OnDisable"));
  journal.Lines.clear();
  parent.SetActive(true);
  Step();
  // Awake is not repeated on the second activation. Start is still due, because the first
  // activation was taken back before a frame ran.
  EXPECT_THAT(journal.Lines, ElementsAre("c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
  GameObject& o = World().CreateObject("o");
  Recorder& r = AddRecorder(o, "r");
  r.SetEnabled(false);
  // Drops the lines from adding and disabling the recorder, so that only the frames count.
  journal.Lines.clear();
  Step(2);
  EXPECT_THAT(journal.Lines, ElementsAre());
  r.SetEnabled(true);
  Step();
  EXPECT_THAT(journal.Lines, ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  GameObject& o = World().CreateObject("doomed");
  AddRecorder(o, "d");
  Step();
  journal.Lines.clear();
  // This only marks the object. It can still be found, and it gets its updates in the coming frame
  // before OnDisable and OnDestroy.
  World().Destroy(&o);
  EXPECT_EQ(World().Find("doomed"), &o) << "still there until the frame ends";
  // Turns empty when its object is destroyed, which makes it a way to ask whether the object is
  // still there.
  engine::Ref<GameObject> ref(&o);
  Step();
  EXPECT_THAT(journal.Lines, ElementsAre("d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(World().Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
  GameObject& o = World().CreateObject("later");
  engine::Ref<GameObject> ref(&o);
  World().Time().SetTimeScale(0.5f);
  World().Destroy(&o, 1.0f);
  // 1.9 seconds at half speed are 0.95 of game time, short of the 1.0 asked for. The next 0.2
  // bring it to 1.05.
  StepSeconds(1.9);
  EXPECT_TRUE(ref) << "1.9 real seconds at half speed is under one game second";
  StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject& o = World().CreateObject("o");
  Recorder& r = AddRecorder(o, "r");
  World().Destroy(&r);
  Step();
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(World().Find("o"), &o);
}

TEST_F(LifecycleTest, AFrameHookThatRemovesItselfOrAnotherSkipsNoOtherHook) {
  auto& lines = journal.Lines;
  int second = 0;
  // The hook captures its own number by reference because AddFrameHook returns it only afterwards.
  // It is set by the time the hook first runs, in Step.
  int first = World().AddFrameHook(engine::FramePhase::Input, [&] {
    lines.push_back("first");
    World().RemoveFrameHook(first);
  });
  second = World().AddFrameHook(engine::FramePhase::Input, [&] { lines.push_back("second"); });
  World().AddFrameHook(engine::FramePhase::Input, [&] {
    lines.push_back("third");
    World().RemoveFrameHook(second);
  });
  World().AddFrameHook(engine::FramePhase::Input, [&] { lines.push_back("fourth"); });
  Step(2);
  // In the first frame all four run, since second has had its turn when third removes it. In the
  // second frame only third and fourth are left, and removing second once more changes nothing.
  EXPECT_THAT(lines, testing::ElementsAre("first", "second", "third", "fourth", "third", "fourth"));
}

TEST_F(LifecycleTest, FramePhasesRunInOrder) {
  auto& lines = journal.Lines;
  World().AddFrameHook(engine::FramePhase::Input, [&] { lines.push_back("input"); });
  World().AddFrameHook(engine::FramePhase::Physics, [&] { lines.push_back("physics"); });
  World().AddFrameHook(engine::FramePhase::Render, [&] { lines.push_back("render"); });
  GameObject& o = World().CreateObject("o");
  Recorder& r = AddRecorder(o, "r");
  // The sequences are functions with a parameter, not lambdas with captures: a coroutine does not
  // keep its lambda alive. The list is passed by reference and must outlive them.
  struct Seq {
    static engine::Sequence Next(engine_test::Journal& out) {
      co_await engine::NextFrame{};
      out.push_back("sequence");
    }
    static engine::Sequence End(engine_test::Journal& out) {
      co_await engine::EndOfFrame{};
      out.push_back("end of frame");
    }
  };
  Step();
  lines.clear();
  r.StartSequence(Seq::Next(lines));
  r.StartSequence(Seq::End(lines));
  // Marked for destruction before the frame, yet the object lives through all of it, and both
  // sequences finish before OnDisable.
  World().Destroy(&o);
  Step();
  // NextFrame resumes between Update and LateUpdate, EndOfFrame after rendering.
  EXPECT_THAT(lines, ElementsAre("input", "physics", "r.Update", "sequence", "r.LateUpdate", "render", "end of frame",
                                 "r.OnDisable", "r.OnDestroy"));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacement) {
  GameObject& a = World().CreateObject("a");
  a.GetTransform().SetPosition({10, 0, 0});
  a.GetTransform().SetEulerAngles({0, 90, 0});
  GameObject& b = World().CreateObject("b");
  b.GetTransform().SetPosition({10, 0, 5});
  b.GetTransform().SetParent(&a.GetTransform());
  EXPECT_TRUE(b.GetTransform().Position() == engine::Vector3(10, 0, 5));
  // A turn of 90 degrees about y takes forward to +x and right to -z. The world offset (0, 0, 5)
  // is therefore five units against the parent's right: (-5, 0, 0).
  EXPECT_TRUE(b.GetTransform().LocalPosition() == engine::Vector3(-5, 0, 0));
  EXPECT_EQ(World().Find("a/b"), &b);
  // The request is ignored and the earlier parent stays.
  b.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(b.Parent(), &a) << "an object cannot be its own parent";
}

}  // namespace

namespace {

// A service made for the test: it takes the world in its constructor, as Service needs. Its hook
// holds this, so the object must stay at its address for as long as frames run.
struct Gauge {
  explicit Gauge(engine::World& world) : Frames(0) {
    world.AddFrameHook(engine::FramePhase::Physics, [this] { ++Frames; });
  }
  int Frames;
};

class ServiceTest : public testing_support::WorldFixture {};

TEST_F(ServiceTest, FacilityIsMadeOnceOnFirstUseAndRunsItsFrameHooks) {
  // FindService only looks and returns null when there is none; Service makes the object on first
  // use.
  EXPECT_EQ(World().FindService<Gauge>(), nullptr);
  Gauge& gauge = World().Service<Gauge>();
  EXPECT_EQ(&World().Service<Gauge>(), &gauge);
  Step(3);
  EXPECT_EQ(gauge.Frames, 3);
}

// The engine's services, in the order the world makes them (world.cpp).
template <class... Services>
struct ServiceList {
  // Expands to one type_index for each service, in the order they are listed.
  static std::vector<std::type_index> Types() { return {std::type_index(typeid(Services))...}; }
  // Asks for each: whether every one already was there, and is the one that asking gives.
  static bool AllThereBeforeAsking(engine::World& world) {
    // The search has to come before the request, because Service would make a missing one and hide
    // that it was not there. The chain stops at the first service that fails.
    return ((world.FindService<Services>() != nullptr && world.FindService<Services>() == &world.Service<Services>()) &&
            ...);
  }
};

using EngineServices =
    ServiceList<engine::Screen, engine::Input, engine::ui::CanvasRegistry, engine::ui::EventSystem, engine::Audio,
                engine::PhysicsWorld, engine::ArTracker, engine::CameraPicture, engine::HttpTransfers,
                engine::Credentials, engine::Analytics, engine::WebViews, engine::ui::Collider2DSystem,
                engine::ConstraintSystem, engine::VirtualCameraList, engine::StateMachineBehaviourRegistry,
                engine::AnimatorPhase, engine::RenderRegistry, engine::RenderSettings, engine::MaterialLibrary>;

TEST_F(ServiceTest, TheEngineServicesAreMadeWithTheWorldInOneOrder) {
  // The whole list must match in order and length, so a service added to the world, or moved,
  // needs the same change in EngineServices.
  EXPECT_EQ(World().ServiceOrder(), EngineServices::Types());
}

TEST_F(ServiceTest, AskingForAnEngineServiceNeverMakesASecondOne) {
  // Kept to compare at the end: equal types in the order list would not show that an object had
  // been replaced.
  engine::MaterialLibrary* materials = &World().Service<engine::MaterialLibrary>();
  EXPECT_TRUE(EngineServices::AllThereBeforeAsking(World()));
  // An animator asks for the animators' phase when it is enabled.
  (void)World().CreateObject("Animated").AddComponent<engine::Animator>();
  Step(2);
  EXPECT_TRUE(EngineServices::AllThereBeforeAsking(World()));
  EXPECT_EQ(World().ServiceOrder(), EngineServices::Types()) << "nothing made twice, nothing made late";
  EXPECT_EQ(&World().Service<engine::MaterialLibrary>(), materials);
}

}  // namespace
