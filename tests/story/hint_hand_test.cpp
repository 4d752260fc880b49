// The hint overlay's bobbing hand, as content builds it (Templates/Hint): through its rise and
// whole bobs it never passes under the instruction's plate, at either hint's place, and it is
// drawn after the plate.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_components.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "story/tuto_manager.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

// The template's text, as the project's content has it.
std::string HintSource() {
  // Read from the project's own content, so the tests follow the real template. A file that can't
  // be opened gives an empty string.
  std::ifstream in(testing_support::ProjectContent() / "Templates" / "Hint.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Touching edges don't count: a rectangle ending at y 10 and one starting at y 10 do not overlap.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

class HintHandTest : public testing_support::WorldFixture, public testing::WithParamInterface<int> {
 protected:
  HintHandTest() {
    // The template is written before the world is made anew, and the components are registered
    // before the template that uses them is loaded. If loading fails, Manager has nothing to point
    // to and the test's first check prints the log.
    Content().Write("Templates/Hint.json", HintSource());
    ResetWorld();
    RegisterGameComponents(World());
    if (const engine::ObjectTemplate* hint = World().Resources().LoadTemplate("Templates/Hint")) {
      World().Instantiate(*hint);
    }
    Manager = TutoManager::INSTANCE.Get();
  }

  TutoManager* Manager = nullptr;
};

TEST_P(HintHandTest, TheHandNeverPassesUnderThePlate) {
  ASSERT_NE(Manager, nullptr) << testing::PrintToString(Log.Texts());
  ASSERT_TRUE(Manager->HandImage && Manager->IndicationPlate);
  Manager->Setup(GetParam());
  StepSeconds(1);  // the wait before the rise
  // The time taken as one bob, in seconds: a Frequency of 4 would give 0.5, and the loop would go
  // on for 0.75 s after the rise.
  const float period = 2 / Manager->Frequency;
  // Both rectangles are measured anew in each frame, before the step, so the position at the start
  // of the rise is checked too.
  for (double t = 0; t < TutoManager::RiseSeconds + 1.5 * period; t += engine::World::HeadlessStep) {
    const engine::ui::Rect hand = engine::ui::RectTransform::ScreenRectOf(Manager->HandImage->GetGameObject());
    const engine::ui::Rect plate = engine::ui::RectTransform::ScreenRectOf(Manager->IndicationPlate->GetGameObject());
    ASSERT_FALSE(Overlap(hand, plate)) << "at " << t << " s: hand " << hand.Min.y << " to " << hand.Max.y << ", plate "
                                       << plate.Min.y << " to " << plate.Max.y;
    StepSeconds(engine::World::HeadlessStep);
  }
}

// Looks at the template's JSON alone, without a world. The -1 stands for a child that was not
// found, so a renamed "Hand" or "Indication" fails by itself and not as a wrong order.
TEST(HintHandOrderTest, TheHandIsDrawnAfterThePlate) {
  const std::optional<engine::Json> parsed = engine::ParseJson(HintSource());
  ASSERT_TRUE(parsed);
  const engine::Json& hint = *parsed;
  int hand = -1;
  int plate = -1;
  for (int i = 0; i < static_cast<int>(hint["children"].size()); ++i) {
    const std::string name = hint["children"][static_cast<std::size_t>(i)].value("name", std::string());
    if (name == "Hand") hand = i;
    if (name == "Indication") plate = i;
  }
  ASSERT_GE(hand, 0);
  ASSERT_GE(plate, 0);
  EXPECT_GT(hand, plate) << "siblings are drawn in order: a hand before the plate passes under it";
}

// Runs the test once for each hint, with Tap or Camera at the end of its name.
INSTANTIATE_TEST_SUITE_P(Hints, HintHandTest, testing::Values(TutoManager::TapHint, TutoManager::CameraHint),
                         [](const auto& info) { return info.param == TutoManager::TapHint ? "Tap" : "Camera"; });

}  // namespace
}  // namespace padvinder
