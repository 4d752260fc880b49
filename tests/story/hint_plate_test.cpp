// The hint overlay as content builds it (Templates/Hint): its instruction sits on its plate
// wherever the hint puts it (the tap hint's rise, the camera hint's place), the plate on the
// screen, and the two fade together.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/game_components.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "story/tuto_manager.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

class HintPlateTest : public testing_support::WorldFixture, public testing::WithParamInterface<int> {
 protected:
  // The template has to be in the content before ResetWorld, and the components registered before
  // it is loaded and instantiated. A template that fails to load is recorded here with the log's
  // texts; the test then stops at its own check of Manager.
  HintPlateTest() {
    std::ifstream in(testing_support::ProjectContent() / "Templates" / "Hint.json");
    std::stringstream text;
    text << in.rdbuf();
    Content().Write("Templates/Hint.json", text.str());
    ResetWorld();
    RegisterGameComponents(World());
    const engine::ObjectTemplate* hint = World().Resources().LoadTemplate("Templates/Hint");
    EXPECT_NE(hint, nullptr) << testing::PrintToString(Log.Texts());
    if (hint != nullptr) World().Instantiate(*hint);
    Manager = TutoManager::INSTANCE.Get();
  }

  // The instruction's rectangle lies within its plate's, and the plate on the screen.
  void ExpectTextOnPlate() {
    ASSERT_TRUE(Manager->IndicationPlate && Manager->IndicationText);
    const engine::ui::Rect plate = engine::ui::RectTransform::ScreenRectOf(Manager->IndicationPlate->GetGameObject());
    const engine::ui::Rect text = engine::ui::RectTransform::ScreenRectOf(Manager->IndicationText->GetGameObject());
    // For upright rectangles it is enough that the lowest and the highest corner lie inside: the
    // other two share their coordinates.
    EXPECT_TRUE(plate.Contains(text.Min) && plate.Contains(text.Max))
        << "text " << text.Min.x << "," << text.Min.y << " to " << text.Max.x << "," << text.Max.y << ", plate "
        << plate.Min.x << "," << plate.Min.y << " to " << plate.Max.x << "," << plate.Max.y;
    const auto& screen = World().Service<engine::Screen>();
    // The screen in its own points, from (0, 0) at the bottom left to its width and height, so a
    // plate partly past an edge fails.
    const engine::ui::Rect whole{{0, 0}, {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}};
    EXPECT_TRUE(whole.Contains(plate.Min) && whole.Contains(plate.Max))
        << "plate " << plate.Min.x << "," << plate.Min.y << " to " << plate.Max.x << "," << plate.Max.y;
  }

  TutoManager* Manager = nullptr;
};

TEST_P(HintPlateTest, TheInstructionStaysOnItsPlateAndFadesWithIt) {
  ASSERT_NE(Manager, nullptr);
  // Measured before Setup, as the place the plate must have left once the hint is up.
  const engine::ui::Rect start = engine::ui::RectTransform::ScreenRectOf(Manager->IndicationPlate->GetGameObject());
  Manager->Setup(GetParam());
  StepSeconds(2.2);  // the wait and the rise
  ExpectTextOnPlate();
  // Without this, a plate and text that both stayed where they were could pass the check above.
  EXPECT_NE(engine::ui::RectTransform::ScreenRectOf(Manager->IndicationPlate->GetGameObject()).Min.y, start.Min.y)
      << "the plate rose with the text";

  Manager->FadeOutClick();
  StepSeconds(0.3);
  // The fade is caught on its way: 0.3 s after the click the plate must be below half. The next
  // check holds the text within 0.0001 of it, so the text can't lag behind or vanish first.
  EXPECT_LT(Manager->IndicationPlate->FadeAlpha(), 0.5f);
  EXPECT_NEAR(Manager->IndicationPlate->FadeAlpha(), Manager->IndicationText->FadeAlpha(), 1e-4f);
}

// Both hints go through the same checks, as each puts the plate in a place of its own.
INSTANTIATE_TEST_SUITE_P(Hints, HintPlateTest, testing::Values(TutoManager::TapHint, TutoManager::CameraHint),
                         [](const auto& info) { return info.param == TutoManager::TapHint ? "Tap" : "Camera"; });

}  // namespace
}  // namespace padvinder
