// The enemy as the game's template builds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "agents/agent_components.h"
#include "characters/view_cone.h"
#include "enemy_fixture.h"
#include "level/enemy_sound_effect.h"
#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/object_template.h"
#include "platform/resources.h"
#include "platform/transform.h"

namespace padvinder::enemy_test {
namespace {

// Builds enemies from the game's own template and content, then checks that their parts, sight and
// effects work together. The fixture links the content and registers the components before it
// loads the level, since the template needs both. Make then instantiates the template, sets its
// start values while it is still asleep, wakes it and runs one frame. The tests change the AI's
// public fields or move the avatar, step some frames and read the result. DrawnAsItSees measures
// the drawn fan in world space, so it can be held against the range and angle the AI sees with.
class EnemyTemplateTest : public EnemyFixture {
 protected:
  EnemyTemplateTest() {
    // The game's own content, as the level scenes see it.
    for (const char* folder : {"Templates", "Animators", "Sounds", "Materials"}) {
      // Creating a link throws if its name is already taken, so the fixture's content folder must
      // not hold these four names yet.
      std::filesystem::create_directory_symlink(testing_support::ProjectContent() / folder, Content().Path() / folder);
    }
    engine::ComponentRegistry& components = World().Components();
    RegisterAgentComponents(components);
    components.Register<EnemyAgent>("EnemyAgent");
    components.Register<EnemyAI>("EnemyAI");
    components.Register<EnemySoundEffect>("EnemySoundEffect");
    components.Register<ViewCone>("ViewCone");
    AddLine(13);
    Load();
  }

  // The avatar on the layer its own template leaves it on.
  void PlaceTemplateAvatar(Vector3 position) {
    PlaceAvatar(position);
    // Set after PlaceAvatar so that this layer is the one that stays.
    Avatar->GetGameObject().SetLayer(0);
  }
  // An enemy of the template at `position`, facing +x, placed before it wakes as a scene places
  // it: it is made inside a sleeping holder at the level's origin.
  EnemyAI& Make(Vector3 position, Behaviour start = Behaviour::Idle) {
    engine::GameObject& holder = World().CreateObject("Enemies", &Root->GetTransform());
    // The holder must sleep before the template is instantiated under it; otherwise the enemy
    // would wake at once, before its position, facing and start behaviour are set.
    holder.SetActive(false);
    const engine::ObjectTemplate* source = World().Resources().LoadTemplate("Templates/Enemy");
    EXPECT_NE(source, nullptr);
    engine::GameObject* made = source != nullptr ? World().Instantiate(*source, &holder.GetTransform()) : nullptr;
    EXPECT_NE(made, nullptr);
    // ASSERT macros cannot be used in a function that returns a value, so a failed load is
    // recorded by the EXPECTs and a bare AI is handed back to keep the reference valid.
    if (made == nullptr) return World().CreateObject("missing").AddComponent<EnemyAI>();
    made->GetTransform().SetLocalPosition(position);
    made->GetTransform().SetLocalEulerAngles(Vector3(0, 90, 0));
    made->GetComponent<EnemyAI>()->StartBehaviour = start;
    holder.SetActive(true);
    // One frame runs before the AI is returned, so callers see an enemy that has already started,
    // as the sleeper test does when it reads the behaviour straight away.
    Step();
    return *made->GetComponent<EnemyAI>();
  }
};

TEST_F(EnemyTemplateTest, SpotsTheAvatarWithItsOwnSoundAndEffect) {
  PlaceTemplateAvatar(Vector3(3.5f, 0, 0));
  EnemyAI* ai = &Make(Vector3(1, 0, 0));
  engine::GameObject& made = ai->GetGameObject();
  EXPECT_EQ(ai->ViewParent, made.GetTransform().Find("Model"));
  ASSERT_NE(ai->ExclamationMark, nullptr);
  ASSERT_NE(ai->Sleeping, nullptr);
  // The index depends on the order of the template's children; moving them there means changing it
  // here.
  for (const auto* mesh : made.GetTransform().GetChild(2)->Owner().GetComponents<engine::MeshRenderer>()) {
    EXPECT_FALSE(mesh->CastShadows);
  }

  // The model turns to the enemy's facing first.
  ASSERT_TRUE(StepUntil([&] { return ai->SeesPlayer(); }, 1));
  EXPECT_TRUE(ai->ExclamationMark->IsPlaying());
  EXPECT_FALSE(ai->Sleeping->IsPlaying());
  EXPECT_TRUE(ai->PatrolView->ActiveSelf());
  const auto* source = made.GetComponent<engine::AudioSource>();
  ASSERT_NE(source->Clip, nullptr);
  EXPECT_EQ(source->Clip->Name(), "Enemy_SeePlayer");
  EXPECT_TRUE(source->IsPlaying());

  EXPECT_TRUE(StepUntil([&] { return ai->Behaviours() == Behaviour::CatchPlayer; }, 3));
  EXPECT_EQ(Avatar->ActionState(), State::Dead);
  EXPECT_FALSE(Log.Contains("[Sound]")) << "every clip it plays is listed";
}

TEST_F(EnemyTemplateTest, ASleeperFromTheTemplateDozesAndWakesWithItsAnimation) {
  PlaceTemplateAvatar(Vector3(4, 0, 0));
  EnemyAI* ai = &Make(Vector3(1, 0, 0), Behaviour::Sleeping);
  EXPECT_EQ(ai->Behaviours(), Behaviour::Sleeping);
  EXPECT_TRUE(ai->Sleeping->IsPlaying());
  EXPECT_TRUE(ai->SleepyView->ActiveSelf());
  // From 3 units ahead to half a unit behind the enemy, which faces +x: nearness has to wake it,
  // not its view.
  MoveAvatar(Vector3(0.5f, 0, 0));
  EXPECT_TRUE(StepUntil([&] { return ai->Behaviours() == Behaviour::WakeUp; }, 0.2));
}

// The fan an enemy draws on the ground against its sight: every wedge's tip at the enemy's feet,
// its far corners `range` away (world units), the outermost `angle` / 2 either side of its view.
testing::AssertionResult DrawnAsItSees(const EnemyAI& ai, float range, float angle) {
  const auto* cone = ai.PatrolView->GetComponent<ViewCone>();
  if (cone == nullptr || cone->Wedges().empty()) return testing::AssertionFailure() << "no fan";
  const Vector3 feet = ai.GetTransform().Position();
  const Vector3 view = ai.ViewParent->Forward();
  // Height is dropped because the fan and the enemy's origin need not lie at the same level;
  // distances and angles are compared in the ground plane.
  const auto flat = [](Vector3 v) { return Vector3(v.x, 0, v.z); };
  float widest = 0;
  for (const engine::MeshRenderer* wedge : cone->Wedges()) {
    const engine::Transform& at = wedge->GetTransform();
    const Vector3 size = wedge->Size;
    // A wedge's length runs along its local y: the tip is at +size.y / 2 and the two far corners
    // at -size.y / 2, size.x / 2 to either side.
    if (Vector3::Distance(flat(at.TransformPoint(Vector3(0, size.y / 2, 0))), flat(feet)) > 1e-3f) {
      return testing::AssertionFailure() << "a wedge's tip is away from the enemy's feet";
    }
    for (const float side : {-1.0f, 1.0f}) {
      // TransformPoint applies the parents' scale too, so the distance is in world units even for
      // a shrunken enemy.
      const Vector3 corner = flat(at.TransformPoint(Vector3(side * size.x / 2, -size.y / 2, 0)) - feet);
      if (std::abs(corner.Magnitude() - range) > 1e-3f) {
        return testing::AssertionFailure() << "a corner is " << corner.Magnitude() << " away, not " << range;
      }
      // The angle is unsigned, so corners on both sides count alike and the largest is half the
      // opening: 30 for a fan of 60 degrees.
      widest = std::max(widest, Vector3::Angle(corner, flat(view)));
    }
  }
  if (std::abs(widest - angle / 2) > 0.05f) {
    return testing::AssertionFailure() << "the fan opens " << widest << " degrees either side, not " << angle / 2;
  }
  return testing::AssertionSuccess();
}

TEST_F(EnemyTemplateTest, DrawsItsViewOnTheGroundAsFarAndAsWideAsItSees) {
  EnemyAI* ai = &Make(Vector3(1, 0, 0));
  Step(30);
  ASSERT_TRUE(ai->PatrolView->ActiveInHierarchy());
  EXPECT_EQ(ai->PatrolView->GetComponent<ViewCone>()->Wedges().size(), 6U);
  EXPECT_TRUE(DrawnAsItSees(*ai, ai->ViewRange, ai->ViewAngle));

  ai->ViewRange = 4;
  ai->ViewAngle = 60;
  Step();
  EXPECT_TRUE(DrawnAsItSees(*ai, 4, 60)) << "follows a change";

  // The levels draw their enemies at half size; the sight is still in world units.
  ai->GetTransform().SetLocalScale(Vector3::one * 0.5f);
  // At half scale, wedges left at their old size would reach 2 units instead of 4, so this passes
  // only if the fan makes up for the scale.
  Step();
  EXPECT_TRUE(DrawnAsItSees(*ai, 4, 60));
}

TEST_F(EnemyTemplateTest, AnAvatarJustInsideTheDrawnViewIsSeenAndJustOutsideIsNot) {
  EnemyAI* ai = &Make(Vector3(1, 0, 0));
  ai->ViewAngle = 90;
  Step(30);
  // The fan is checked first, so that the two sightings below speak for the drawn view as well as
  // for the angle set.
  ASSERT_TRUE(DrawnAsItSees(*ai, ai->ViewRange, 90));
  // The enemy looks along +x; 40 degrees off it is inside the fan, 50 degrees outside.
  const float reach = 0.9f * ai->ViewRange;
  // Both spots lie at nine tenths of the range, so the angle alone decides: the cone opens 45
  // degrees to either side.
  const auto at = [&](float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad;
    return Vector3(1 + reach * std::cos(a), 0, reach * std::sin(a));
  };
  // The unseen spot comes first, because an enemy that has seen the avatar goes on to chase it and
  // would no longer stand and look as assumed here.
  PlaceTemplateAvatar(at(50));
  Step(5);
  EXPECT_FALSE(ai->SeesPlayer());
  MoveAvatar(at(40));
  EXPECT_TRUE(StepUntil([&] { return ai->SeesPlayer(); }, 0.5));
}

TEST_F(EnemyTemplateTest, ASleepersDiscIsAsWideAsTheDistanceItWakesAt) {
  EnemyAI* ai = &Make(Vector3(1, 0, 0), Behaviour::Sleeping);
  ai->GetTransform().SetLocalScale(Vector3::one * 0.5f);
  ai->DistToCatch = 1.25f;
  Step();
  ASSERT_TRUE(ai->SleepyView->ActiveInHierarchy());
  const auto* disc = ai->SleepyView->GetComponent<engine::MeshRenderer>();
  // Size times the lossy scale is the width in the world, and the disc's radius is DistToCatch:
  // 1.25 gives 2.5 across, whatever the enemy's scale.
  EXPECT_NEAR(disc->Size.x * disc->GetTransform().LossyScale().x, 2.5f, 1e-4f);
  EXPECT_NEAR(disc->Size.z * disc->GetTransform().LossyScale().z, 2.5f, 1e-4f);
}

TEST_F(EnemyTemplateTest, ShowsAnAlertWhenItSpotsTheAvatarAndASearchWhenItLosesIt) {
  PlaceTemplateAvatar(Vector3(3.5f, 0, 0));
  EnemyAI* ai = &Make(Vector3(1, 0, 0));
  engine::Transform& self = ai->GetTransform();
  // Find may return null, so each object is taken only from a transform that was found; the
  // asserts below then report a missing one.
  engine::GameObject* alert = self.Find("Effects/Alert") != nullptr ? &self.Find("Effects/Alert")->Owner() : nullptr;
  engine::GameObject* search = self.Find("Effects/Search") != nullptr ? &self.Find("Effects/Search")->Owner() : nullptr;
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(alert->ActiveSelf());
  EXPECT_FALSE(search->ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return alert->ActiveSelf(); }, 1.5));
  // Gives the pop-up animation time to end before its scale is compared with 1.
  Step(20);
  EXPECT_NEAR(alert->GetTransform().LocalScale().x, 1, 0.07f) << "popped up and settled";
  EXPECT_FALSE(search->ActiveSelf());

  auto* animator = ai->GetComponent<engine::Animator>();
  // The trigger is set by hand, so the search effect is tested without playing out a chase that
  // fails.
  animator->SetTrigger("LostTracks");
  ASSERT_TRUE(StepUntil([&] { return animator->IsInState("LostTracks"); }, 0.5));
  // One more frame after the state is entered, so that the state can switch the effects before
  // they are read.
  Step();
  EXPECT_TRUE(search->ActiveSelf());
  EXPECT_FALSE(alert->ActiveSelf());
}

}  // namespace
}  // namespace padvinder::enemy_test
