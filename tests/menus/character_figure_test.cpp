// The character page's figure, played as a child does from the start-up `padvinder` uses (a
// first start: the introduction's dialogues, the login skipped): the page shows the game's boy or
// girl as chosen, and while and after a wheel turns, the colour under the wheel's marker is the
// colour the figure wears. Headless, through the scripted input source.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/autoplay.h"
#include "app/finger.h"
#include "app/main_menu_walk.h"
#include "app/play_device.h"
#include "menu_fixture.h"
#include "menus/circle_rotation.h"
#include "menus/main_menu_manager.h"
#include "menus/menu_avatar.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder::menus_test {
namespace {

constexpr std::int64_t Patience = 60 * 20;
// Frames a released wheel takes to come to rest.
constexpr std::int64_t Settle = 90;

struct Wheel {
  const char* Slot;      // under MenuCanvas/CharacterPage
  const char* Tag;       // the figure's parts that wear it
  const char* Property;  // the material colour they take
};

constexpr Wheel Hair{"HairWheelSlot/HairWheel", "Hair", "_HairColor"};
constexpr Wheel Skin{"SkinWheelSlot/SkinWheel", "Skin", "_SkinColor"};

class CharacterFigureTest : public ::testing::Test {
 protected:
  // A first start, through the introduction to the character page with its wheels shown.
  void SetUp() override {
    AppOptions options;
    options.Headless = true;
    options.ContentDir = testing_support::ProjectContent();
    options.DataDir = Data.Path();
    Device = PlayDevice::Open(options);
    ASSERT_TRUE(Device);
    Play = std::make_unique<Autoplay>(*Device);
    ASSERT_TRUE(Play->StepUntil([this] { return World().ActiveSceneName() == "MainMenu"; }, 10));
    Play->StepUntil([] { return false; }, 2);
    if (!MainMenuManager::INSTANCE) GTEST_SKIP() << "the main menu is still the stand-in";
    MainMenuWalk walk(*Play);
    ASSERT_TRUE(Play->StepUntil([&walk] { return walk.DialogueShown(); }, Patience) && walk.CloseDialogues());
    ASSERT_TRUE(Play->TapButton("Overslaan"));
    Wait(120);
  }

  engine::World& World() { return Device->World(); }
  void Wait(std::int64_t frames) {
    Play->StepUntil([] { return false; }, frames);
  }

  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* object = ObjectAt(World(), path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  engine::GameObject* Figure(const char* who) {
    auto* avatar = Object(std::string("Turntable/") + who).GetComponent<MenuAvatar>();
    return avatar != nullptr ? avatar->Figure() : nullptr;
  }
  // The figure on show: exactly one of the boy and the girl.
  engine::GameObject* Shown() {
    engine::GameObject* boy = Figure("Boy");
    engine::GameObject* girl = Figure("Girl");
    EXPECT_NE(boy, nullptr);
    EXPECT_NE(girl, nullptr);
    if (boy == nullptr || girl == nullptr) return nullptr;
    EXPECT_NE(boy->ActiveInHierarchy(), girl->ActiveInHierarchy());
    return boy->ActiveInHierarchy() ? boy : girl;
  }

  std::string WheelPath(const Wheel& wheel) { return std::string("MenuCanvas/CharacterPage/") + wheel.Slot; }

  // The colour of the wheel's picture nearest to its marker on the screen.
  engine::Color UnderMarker(const Wheel& wheel) {
    const std::string path = WheelPath(wheel);
    const engine::Vector2 marker = engine::ui::RectTransform::ScreenRectOf(Object(path + "/Marker")).Center();
    engine::Color nearest;
    float best = std::numeric_limits<float>::max();
    for (const auto& child : Object(path + "/Wheel").Children()) {
      const auto* picture = child->GetComponent<engine::ui::Image>();
      if (picture == nullptr) continue;
      const float distance = (engine::ui::RectTransform::ScreenRectOf(*child).Center() - marker).Magnitude();
      if (distance < best) {
        best = distance;
        nearest = picture->Color;
      }
    }
    return nearest;
  }

  // What every part of `figure` tagged for the wheel wears; the first one's colour when they agree.
  static engine::Color Worn(const engine::GameObject& figure, const Wheel& wheel) {
    engine::Color first;
    int parts = 0;
    for (const engine::MeshRenderer* part : figure.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (!part->GetGameObject().CompareTag(wheel.Tag)) continue;
      const engine::Material* material = part->DrawMaterial();
      EXPECT_NE(material, nullptr) << part->GetGameObject().Name();
      if (material == nullptr) continue;
      const engine::Color colour = material->GetColor(wheel.Property);
      if (parts++ == 0) first = colour;
      EXPECT_EQ(colour, first) << part->GetGameObject().Name() << " wears another " << wheel.Property;
    }
    EXPECT_GT(parts, 0) << "no part tagged " << wheel.Tag;
    return first;
  }

  // Starts a drag of the wheel by `degrees` about its centre (counter-clockwise), `frames` long.
  void Turn(const Wheel& wheel, float degrees, int frames) {
    const engine::ui::Rect rect = engine::ui::RectTransform::ScreenRectOf(Object(WheelPath(wheel) + "/Wheel"));
    const engine::Vector2 centre = rect.Center();
    const float radius = 0.3f * rect.Width();
    const auto at = [&](float angle) {
      const float r = angle * engine::Mathf::Deg2Rad;
      return centre + engine::Vector2(std::cos(r), std::sin(r)) * radius;
    };
    Device->Finger().Drag(at(-90), at(-90 + degrees), frames);
  }

  testing_support::TempDir Data;
  std::unique_ptr<PlayDevice> Device;
  std::unique_ptr<Autoplay> Play;
};

TEST_F(CharacterFigureTest, ThePageShowsTheBoyFirstAndTheGirlOnceChosen) {
  engine::GameObject* shown = Shown();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, Figure("Boy"));
  EXPECT_NE(shown->GetTransform().Find("Body/Tuft"), nullptr) << "the boy's model from Templates/PlayerBoy";
  EXPECT_EQ(shown->GetComponent<MenuAvatar>(), nullptr);

  // The boy's hair three colours on; the girl keeps her own (the first, on a fresh save).
  Turn(Hair, 90, 30);
  Wait(Settle);
  ASSERT_EQ(Object(WheelPath(Hair) + "/Wheel").GetComponent<CircleRotation>()->CurrentColorID(), 3);
  ASSERT_TRUE(Play->TapButton("Meisje"));
  Wait(150);
  shown = Shown();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, Figure("Girl"));
  EXPECT_NE(shown->GetTransform().Find("Body/PigtailLeft"), nullptr) << "the girl's model from Templates/PlayerGirl";
  EXPECT_EQ(Object(WheelPath(Hair) + "/Wheel").GetComponent<CircleRotation>()->CurrentColorID(), 0);
  for (const Wheel& wheel : {Hair, Skin}) {
    SCOPED_TRACE(wheel.Tag);
    EXPECT_EQ(Worn(*shown, wheel), UnderMarker(wheel));
  }
}

TEST_F(CharacterFigureTest, TheFigureWearsTheColourUnderEachMarkerWhileAndAfterTheWheelTurns) {
  for (const Wheel& wheel : {Hair, Skin}) {
    SCOPED_TRACE(wheel.Tag);
    auto& rotation = *Object(WheelPath(wheel) + "/Wheel").GetComponent<CircleRotation>();
    // Twelve turns of one segment each visit every colour; the others go back and across.
    for (const float degrees : {30.f, 30.f, 30.f, 30.f, 30.f, 30.f, 30.f, 30.f, 30.f, 30.f, 30.f, 30.f, 100.f, -70.f}) {
      SCOPED_TRACE(degrees);
      Turn(wheel, degrees, 40);
      Wait(30);
      ASSERT_TRUE(rotation.Dragging()) << "the finger still holds the wheel";
      EXPECT_EQ(Worn(*Shown(), wheel), UnderMarker(wheel)) << "while the wheel turns";
      Wait(Settle);
      EXPECT_FALSE(rotation.Dragging());
      const engine::Color under = UnderMarker(wheel);
      EXPECT_EQ(Worn(*Shown(), wheel), under) << "at rest on colour " << rotation.CurrentColorID();
      EXPECT_EQ(rotation.ColorsList[static_cast<std::size_t>(rotation.CurrentColorID())], under);
    }
  }
}

}  // namespace
}  // namespace padvinder::menus_test
