// The enemy as the game's template builds it.

#include <gtest/gtest.h>

#include <filesystem>

#include "agents/agent_components.h"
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

class EnemyTemplateTest : public EnemyFixture {
 protected:
  EnemyTemplateTest() {
    // The game's own content, as the level scenes see it.
    for (const char* folder : {"Templates", "Animators", "Sounds", "Materials"}) {
      std::filesystem::create_directory_symlink(testing_support::ProjectContent() / folder, Content().Path() / folder);
    }
    engine::ComponentRegistry& components = World().Components();
    RegisterAgentComponents(components);
    components.Register<EnemyAgent>("EnemyAgent");
    components.Register<EnemyAI>("EnemyAI");
    components.Register<EnemySoundEffect>("EnemySoundEffect");
    AddLine(13);
    Load();
  }

  // The avatar on the layer its own template leaves it on.
  void PlaceTemplateAvatar(Vector3 position) {
    PlaceAvatar(position);
    Avatar->GetGameObject().SetLayer(0);
  }
  // An enemy of the template at `position`, facing +x, placed before it wakes as a scene places
  // it: it is made inside a sleeping holder at the level's origin.
  EnemyAI& Make(Vector3 position, Behaviour start = Behaviour::Idle) {
    engine::GameObject& holder = World().CreateObject("Enemies", &Root->GetTransform());
    holder.SetActive(false);
    const engine::ObjectTemplate* source = World().Resources().LoadTemplate("Templates/Enemy");
    EXPECT_NE(source, nullptr);
    engine::GameObject* made = source != nullptr ? World().Instantiate(*source, &holder.GetTransform()) : nullptr;
    EXPECT_NE(made, nullptr);
    if (made == nullptr) return World().CreateObject("missing").AddComponent<EnemyAI>();
    made->GetTransform().SetLocalPosition(position);
    made->GetTransform().SetLocalEulerAngles(Vector3(0, 90, 0));
    made->GetComponent<EnemyAI>()->StartBehaviour = start;
    holder.SetActive(true);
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
  MoveAvatar(Vector3(0.5f, 0, 0));
  EXPECT_TRUE(StepUntil([&] { return ai->Behaviours() == Behaviour::WakeUp; }, 0.2));
}

}  // namespace
}  // namespace padvinder::enemy_test
