// What stands between the camera and the avatar fades while it does and comes back after.

#include <gtest/gtest.h>

#include <algorithm>

#include "level/occluder_fade.h"
#include "platform/mesh_renderer.h"
#include "player_input_fixture.h"

namespace padvinder::level_test {
namespace {

// The input fixture's camera looks straight down from (2, 10, 0) on the avatar at the origin.
class OccluderFadeTest : public PlayerInputFixture {
 protected:
  // The base constructor has already built the rig, so `Camera` is valid here.
  OccluderFadeTest() { Fade = &Camera->GetGameObject().AddComponent<OccluderFade>(); }

  // The block has a renderer but no collider, so it can be found only by its drawn box. The world
  // owns it.
  engine::MeshRenderer& AddBlock(Vector3 position, Vector3 size = Vector3::one) {
    engine::GameObject& block = World().CreateObject("Block");
    block.GetTransform().SetPosition(position);
    auto& renderer = block.AddComponent<engine::MeshRenderer>();
    renderer.Size = size;
    return renderer;
  }

  OccluderFade* Fade = nullptr;
};

TEST_F(OccluderFadeTest, ABlockInTheLineFadesWhileItStandsThereAndComesBack) {
  // The line from the camera at (2, 10, 0) to the avatar at the origin passes x = 1 at height 5,
  // inside this block; the other spans x from 3.5 to 4.5 and stays clear.
  engine::MeshRenderer& wall = AddBlock({1, 5, 0});
  engine::MeshRenderer& aside = AddBlock({4, 5, 0});
  StepSeconds(Fade->FadeSeconds / 2);
  EXPECT_LT(wall.Tint.a, 1.0f);
  EXPECT_GT(wall.Tint.a, Fade->FadedAlpha) << "it fades, it does not vanish at once";
  StepSeconds(Fade->FadeSeconds);
  EXPECT_FLOAT_EQ(wall.Tint.a, Fade->FadedAlpha);
  EXPECT_FLOAT_EQ(aside.Tint.a, 1.0f);

  // Moved to z = 3, the block spans 2.5 to 3.5 and leaves the line, which runs at z = 0.
  wall.GetTransform().SetPosition({1, 5, 3});
  StepSeconds(Fade->FadeSeconds + 0.1);
  EXPECT_FLOAT_EQ(wall.Tint.a, 1.0f);
  EXPECT_TRUE(Fade->Faded().empty());
}

TEST_F(OccluderFadeTest, NeitherTheAvatarNorWhatHoldsAnEndOfTheLineFades) {
  // This box reaches 50 units each way and holds both camera and avatar; the small one surrounds
  // the avatar's end only.
  engine::MeshRenderer& sky = AddBlock({0, 0, 0}, {100, 100, 100});
  engine::MeshRenderer& volume = AddBlock({0, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
  StepSeconds(Fade->FadeSeconds + 0.1);
  EXPECT_FLOAT_EQ(sky.Tint.a, 1.0f);
  EXPECT_FLOAT_EQ(volume.Tint.a, 1.0f);
  for (const engine::MeshRenderer* part : Avatar->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    EXPECT_FLOAT_EQ(part->Tint.a, 1.0f);
  }
  EXPECT_TRUE(Fade->Faded().empty());
}

TEST_F(OccluderFadeTest, ASeeThroughBlockKeepsItsOwnAlphaAndSwitchingOffGivesItBack) {
  engine::MeshRenderer& glass = AddBlock({1, 5, 0});
  // Set before the first step, so that the fade meets 0.5 as the block's own alpha and must return
  // to it, not to 1.
  glass.Tint.a = 0.5f;
  engine::MeshRenderer& wall = AddBlock({0.5f, 2.5f, 0}, {0.5f, 0.5f, 0.5f});
  StepSeconds(Fade->FadeSeconds + 0.1);
  EXPECT_FLOAT_EQ(glass.Tint.a, Fade->FadedAlpha);
  EXPECT_FLOAT_EQ(wall.Tint.a, Fade->FadedAlpha);
  Fade->SetEnabled(false);
  // No frame passes after switching off: the alphas are restored within that call, as a disabled
  // component gets no further updates to do it.
  EXPECT_FLOAT_EQ(glass.Tint.a, 0.5f);
  EXPECT_FLOAT_EQ(wall.Tint.a, 1.0f);
}

}  // namespace
}  // namespace padvinder::level_test
