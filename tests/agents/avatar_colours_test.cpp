// The avatar as the levels spawn it: its templates' parts, and the colours saved on the character
// page on the parts tagged "Hair" and "Skin".

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "agents/agent_components.h"
#include "agents/avatar_palette.h"
#include "agents/player_animation_controller.h"
#include "level/player_input.h"
#include "level/player_sound_effect.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/object_template.h"
#include "platform/resources.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder::agents_test {
namespace {

using engine::Color;
using Wheel = std::array<Color, AvatarPalette::Colours>;

// The colours of the character page's wheel that sets `property`, as the main menu lists them.
std::vector<Color> MenuWheel(const std::string& property) {
  // Reads the menu's scene file as plain JSON, so the menu itself does not have to be loaded.
  std::ifstream in(testing_support::ProjectContent() / "Scenes/MainMenu.json");
  const engine::Json scene = engine::Json::parse(in);
  std::vector<Color> colours;
  // Held in a std::function because the lambda calls itself. It goes through every object and
  // array, so it does not matter how deep in the scene the wheel sits.
  const std::function<void(const engine::Json&)> visit = [&](const engine::Json& node) {
    if (node.is_object()) {
      // The empty default lets objects without these keys fail the test quietly instead of
      // throwing.
      if (node.value("type", "") == "CircleRotation" && node.value("ParameterName", "") == property) {
        for (const engine::Json& hex : node.at("ColorsList")) {
          Color c;
          EXPECT_TRUE(Color::FromHex(hex.get<std::string>().c_str(), c)) << hex;
          colours.push_back(c);
        }
      }
      for (const auto& [key, value] : node.items()) visit(value);
    } else if (node.is_array()) {
      for (const engine::Json& value : node) visit(value);
    }
  };
  visit(scene);
  return colours;
}

TEST(AvatarPaletteTest, IsTheCharacterPagesWheels) {
  // While the menu still lists its own colours, they must be these.
  for (const auto& [property, wheel] :
       {std::pair{"_HairColor", &AvatarPalette::Hair}, std::pair{"_SkinColor", &AvatarPalette::Skin}}) {
    const std::vector<Color> menu = MenuWheel(property);
    if (menu.empty()) continue;
    // The order counts as well as the colours, because a save holds an index into the wheel: two
    // swapped entries would change what a player wears.
    EXPECT_EQ(menu, std::vector<Color>(wheel->begin(), wheel->end())) << property;
  }
}

// Each row saves four indices, two for the boy and two for the girl, and the template decides
// which pair is worn. With 3, 7 saved for the boy and 4, 11 for the girl, PlayerGirl must wear 4
// and 11.
struct WearCase {
  const char* Name;
  const char* Template;
  int BoyHair, BoySkin, GirlHair, GirlSkin;  // the save's indices
  int Hair, Skin;                            // the colours worn
  const char* Warning;                       // empty: none
};

class AvatarColoursTest : public testing::TestWithParam<WearCase> {
 protected:
  // The components and behaviours are registered before any template is instantiated. The two
  // input and sound components are added by hand, next to those that RegisterAgentComponents
  // brings.
  AvatarColoursTest() {
    engine::ComponentRegistry& components = World.Components();
    RegisterAgentComponents(components);
    RegisterAgentBehaviours(World.Service<engine::StateMachineBehaviourRegistry>());
    components.Register<PlayerInput>("PlayerInput");
    components.Register<PlayerSoundEffect>("PlayerSoundEffect");
  }
  // The instance is static, so a save left here could reach a later test that expects to find
  // none.
  ~AvatarColoursTest() override { DataManager::INSTANCE = {}; }

  // Returns a reference, so a template that cannot be loaded or instantiated ends the test with an
  // exception. The one frame lets the new avatar wake and put on its colours before it is looked
  // at.
  engine::GameObject& Spawn(const char* name) {
    const engine::ObjectTemplate* source = World.Resources().LoadTemplate(std::string("Templates/") + name);
    EXPECT_NE(source, nullptr);
    engine::GameObject* made = source != nullptr ? World.Instantiate(*source) : nullptr;
    if (made == nullptr) throw std::runtime_error("no avatar " + std::string(name));
    World.StepFrames(1);
    return *made;
  }
  // The colour every part of that tag wears (clear when they differ or there are none).
  static Color Worn(const engine::GameObject& avatar, const char* tag, const char* property) {
    // Empty until the first part with the tag is found, which keeps "no part yet" apart from a
    // part that is really clear.
    std::optional<Color> worn;
    for (const engine::MeshRenderer* part : avatar.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (!part->GetGameObject().CompareTag(tag)) continue;
      const engine::Material* material = part->DrawMaterial();
      const Color colour = material != nullptr ? material->GetColor(property) : Color::clear;
      // One part that differs is enough to give clear, so a test that expects a wheel colour also
      // proves that all the parts agree.
      if (worn && !(*worn == colour)) return Color::clear;
      worn = colour;
    }
    return worn.value_or(Color::clear);
  }

  // The order of these members matters: the world is built with the directory's path, and as
  // members are destroyed in reverse, it is gone before the directory is.
  testing_support::TempDir Data;
  engine::World World{{testing_support::ProjectContent(), Data.Path(), 1}};
  engine::LogCapture Log;
};

TEST_P(AvatarColoursTest, WearsTheSavedColours) {
  const WearCase& c = GetParam();
  auto& data = World.CreateObject("DataManager").AddComponent<DataManager>();
  World.StepFrames(1);
  // The colour passed is black throughout, while the test expects the wheel's entry at the index.
  // It therefore shows that the avatar goes by the saved index and not by the saved colour.
  data.SetHairColor(Color::black, c.BoyHair);
  data.SetSkinColor(Color::black, c.BoySkin);
  data.SetHairGirlColor(Color::black, c.GirlHair);
  data.SetSkinGirlColor(Color::black, c.GirlSkin);
  // Drops what the save itself logged, so that the checks below see just the messages of the
  // spawn.
  Log.Clear();
  const engine::GameObject& avatar = Spawn(c.Template);
  EXPECT_EQ(Worn(avatar, "Hair", "_HairColor"), AvatarPalette::Hair[static_cast<std::size_t>(c.Hair)]);
  EXPECT_EQ(Worn(avatar, "Skin", "_SkinColor"), AvatarPalette::Skin[static_cast<std::size_t>(c.Skin)]);
  if (*c.Warning != 0) {
    EXPECT_TRUE(Log.Contains(c.Warning)) << testing::PrintToString(Log.Texts());
  } else {
    // Without an expected warning, no message with the avatar's prefix may appear at all.
    EXPECT_FALSE(Log.Contains("[Avatar]")) << testing::PrintToString(Log.Texts());
  }
}

// The first three rows use indices on the wheel, and differ between boy and girl so that a mix-up
// shows. The last two go past either end of the 12 colours, with 40 and -1. Just the bad index
// falls back to 0: hair 40 with skin 5 gives 0 and 5.
INSTANTIATE_TEST_SUITE_P(
    Saves, AvatarColoursTest,
    testing::Values(WearCase{"AFreshSaveWearsTheFirstColours", "PlayerBoy", 0, 0, 0, 0, 0, 0, ""},
                    WearCase{"TheBoyWearsHisOwn", "PlayerBoy", 3, 7, 9, 2, 3, 7, ""},
                    WearCase{"TheGirlWearsHers", "PlayerGirl", 3, 7, 4, 11, 4, 11, ""},
                    WearCase{"AHairIndexOffTheWheelWearsTheFirst", "PlayerGirl", 0, 0, 40, 5, 0, 5,
                             "[Avatar] Saved _HairColor index 40 is not on the wheel of 12 colours: the first is worn"},
                    WearCase{
                        "ANegativeSkinIndexWearsTheFirst", "PlayerBoy", 2, -1, 0, 0, 2, 0,
                        "[Avatar] Saved _SkinColor index -1 is not on the wheel of 12 colours: the first is worn"}),
    testing_support::CaseName());

// A suite of its own, so that its rows run without the DataManager that the test above creates.
class AvatarTemplateTest : public AvatarColoursTest {};

TEST_P(AvatarTemplateTest, WithoutASaveWearsTheFirstColoursAndHasEveryPartItPoses) {
  const engine::GameObject& avatar = Spawn(GetParam().Template);
  EXPECT_EQ(Worn(avatar, "Hair", "_HairColor"), AvatarPalette::Hair[0]);
  EXPECT_EQ(Worn(avatar, "Skin", "_SkinColor"), AvatarPalette::Skin[0]);
  const auto* anim = avatar.GetComponent<PlayerAnimationController>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->Girl, std::string(GetParam().Template) == "PlayerGirl");
  const PoseRig& rig = anim->Rig;
  EXPECT_EQ(rig.Figure, avatar.GetTransform().Find("Body"));
  // Each limb and the head must hang directly under the figure. A part nested deeper would also
  // take on the movement of the part above it when the figure is posed.
  for (const engine::Transform* part : {rig.ArmLeft, rig.ArmRight, rig.LegLeft, rig.LegRight, rig.Head}) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Parent(), rig.Figure) << part->Owner().Name();
  }
  // The hair turns with the head.
  for (int i = 0; i < rig.Figure->ChildCount(); ++i) {
    const engine::Transform* part = rig.Figure->GetChild(i);
    if (!part->Owner().CompareTag("Hair")) continue;
    // Hair is a sibling of the head and does not follow it through the hierarchy, so each piece
    // must be listed in HeadParts.
    EXPECT_NE(std::find(rig.HeadParts.begin(), rig.HeadParts.end(), part), rig.HeadParts.end()) << part->Owner().Name();
  }
  // Only errors fail the test. Warnings are let through.
  for (const engine::LogLine& line : Log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
}

// The test reads just the Template of these rows. The indices are zero because no save is made.
INSTANTIATE_TEST_SUITE_P(Avatars, AvatarTemplateTest,
                         testing::Values(WearCase{"Boy", "PlayerBoy", 0, 0, 0, 0, 0, 0, ""},
                                         WearCase{"Girl", "PlayerGirl", 0, 0, 0, 0, 0, 0, ""}),
                         testing_support::CaseName());

}  // namespace
}  // namespace padvinder::agents_test
