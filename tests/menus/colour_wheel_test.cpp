// The character page's colour wheels: snapping on release, the saved colour on the next visit and
// a saved index that is not on the wheel.

#include <gtest/gtest.h>

#include <cmath>

#include "menu_fixture.h"
#include "menus/circle_rotation.h"
#include "platform/material_library.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "progression/data_manager.h"

namespace padvinder::menus_test {
namespace {

constexpr const char* HairWheel = "MenuCanvas/CharacterPage/HairWheelSlot/HairWheel/Wheel";

// Turn calls the wheel's own handlers without going through the input source, so no frame has to
// pass between a turn and the checks that follow it.
class ColourWheelTest : public MenuFixture {
 protected:
  // Drags the wheel by `degrees` about its centre, as a finger does.
  static void Turn(CircleRotation& wheel, float degrees) {
    // The centre is measured anew at each turn, and the finger's points lie on a circle of 100
    // around it, with 0 degrees to the right.
    const engine::Vector2 centre = wheel.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    const auto at = [&centre](float angle) {
      const float r = angle * engine::Mathf::Deg2Rad;
      return centre + engine::Vector2(std::cos(r), std::sin(r)) * 100.0f;
    };
    // Press, drag and release must come in this order, as the snap happens on the release. The
    // drag is one jump from angle 0 to its end point, so a turn of 290 degrees ends at the same
    // point as one of -70.
    wheel.KnobDown({0, at(0), at(0), {}});
    wheel.KnobDrag({0, at(degrees), at(0), {}});
    wheel.KnobEndDrag();
  }
  engine::Material& Material(const char* name) {
    return *World().Service<engine::MaterialLibrary>().Load(std::string("Materials/Menu/") + name);
  }
};

struct Snap {
  float Released;
  float Rest;
  int Index;
};

TEST(ColourWheelSnapTest, AReleaseSnapsToTheNearerSegmentAndAFullTurnIsTheFirstColour) {
  // Twelve colours make segments of 30 degrees. 44 is 14 past 30 but 16 short of 60, so it rests
  // at 30; 46 rests at 60. 350 goes up to 360, where 360 / 30 = 12 wraps round to index 0. The tie
  // at 15 goes down, and 16 is the first whole degree to go up.
  for (const Snap snap : {Snap{44, 30, 1}, Snap{46, 60, 2}, Snap{350, 360, 0}, Snap{15, 0, 0}, Snap{16, 30, 1}}) {
    SCOPED_TRACE(snap.Released);
    const float rest = CircleRotation::SnapAngle(snap.Released, 12);
    EXPECT_NEAR(rest, snap.Rest, 1e-3f);
    EXPECT_EQ(CircleRotation::ColorIndex(rest, 12), snap.Index);
  }
}

TEST_F(ColourWheelTest, ADraggedWheelSnapsSavesItsIndexAndColoursTheAvatar) {
  OpenMenu();
  auto& wheel = Find<CircleRotation>(HairWheel);
  for (const Snap snap : {Snap{44, 30, 1}, Snap{46, 60, 2}, Snap{350, 360, 0}}) {
    SCOPED_TRACE(snap.Released);
    // Turn takes a difference, so the wheel's present rest is subtracted: from rest 30 a turn of
    // 16 releases at 46, and from rest 60 a turn of 290 releases at 350.
    Turn(wheel, snap.Released - wheel.RestAngle());
    EXPECT_NEAR(wheel.RestAngle(), snap.Rest, 0.01f);
    EXPECT_EQ(wheel.CurrentColorID(), snap.Index);
    EXPECT_EQ(DataManager::INSTANCE->GetHairColorID(), snap.Index);
    const engine::Color colour = wheel.ColorsList[static_cast<std::size_t>(snap.Index)];
    // Both materials must take the colour in the release itself; no frame is stepped before this
    // check.
    EXPECT_EQ(Material("PlayerMale").GetColor("_HairColor"), colour);
    EXPECT_EQ(Material("PlayerMaleMenu").GetColor("_HairColor"), colour);
    EXPECT_TRUE(Log.Contains("_HairColor ID " + std::to_string(snap.Index)));
  }
}

TEST_F(ColourWheelTest, AGirlSavedWithHairIndexFourStartsAt120Degrees) {
  OpenMenu();
  // The colour is copied out before NewWorld, and the wheel is looked up again afterwards. Index 4
  // counts from zero, so its rest angle is 4 * 30 = 120.
  const engine::Color fourth = Find<CircleRotation>(HairWheel).ColorsList[4];
  DataManager::INSTANCE->SetPlayerSex(static_cast<int>(PlayerDataSerializable::PlayerSex::Female));
  DataManager::INSTANCE->SetHairGirlColor(fourth, 4);
  NewWorld();
  OpenMenu();
  auto& wheel = Find<CircleRotation>(HairWheel);
  EXPECT_FLOAT_EQ(wheel.RestAngle(), 120);
  EXPECT_EQ(wheel.CurrentColorID(), 4);
  EXPECT_EQ(Material("PlayerFemale").GetColor("_HairColor"), fourth);
  EXPECT_EQ(Material("PlayerFemaleMenu").GetColor("_HairColor"), fourth);
}

TEST_F(ColourWheelTest, ASavedIndexOffTheWheelShowsTheFirstColourAndSaysSo) {
  OpenMenu();
  // Valid indices are 0 to 11. Wrapping 40 round the wheel would give 4; the checks below want 0,
  // so an index off the wheel falls back to the first colour.
  DataManager::INSTANCE->SetSkinColor(engine::Color::white, 40);
  NewWorld();
  OpenMenu();
  auto& wheel = Find<CircleRotation>("MenuCanvas/CharacterPage/SkinWheelSlot/SkinWheel/Wheel");
  EXPECT_EQ(wheel.CurrentColorID(), 0);
  EXPECT_FLOAT_EQ(wheel.RestAngle(), 0);
  EXPECT_EQ(Material("PlayerMale").GetColor("_SkinColor"), wheel.ColorsList[0]);
  EXPECT_TRUE(Log.Contains("[Menu] Saved _SkinColor index 40 is not on the wheel of 12 colours: the first is shown"));
}

TEST_F(ColourWheelTest, ARandomSpinEndsOnASnappedColourAndSavesIt) {
  OpenMenu();
  auto& wheel = Find<CircleRotation>(HairWheel);
  wheel.SelectRandomColor();
  // A spin counts as dragging from the call itself, though no finger is down, until it has come to
  // rest.
  EXPECT_TRUE(wheel.Dragging());
  StepSeconds(2.1);
  EXPECT_FALSE(wheel.Dragging());
  // Any multiple of 30 leaves no remainder, a full turn of 360 included, so the check holds
  // whichever colour the spin picks.
  EXPECT_NEAR(std::fmod(wheel.RestAngle(), 30.0f), 0, 1e-3f);
  EXPECT_EQ(DataManager::INSTANCE->GetHairColorID(), wheel.CurrentColorID());
}

}  // namespace
}  // namespace padvinder::menus_test
