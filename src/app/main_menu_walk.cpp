#include "app/main_menu_walk.h"

#include <string>

#include "app/autoplay.h"
#include "app/finger.h"
#include "app/play_device.h"
#include "app/visible_button.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "story/dialogue_behavior.h"

namespace padvinder {
namespace {

// The menu settles this long after it loads (a finished world's walk to the globe takes 1.6 s)
// before the walk reads what it shows.
constexpr int SettleFrames = 120;
// The splash and the first dialogue may take this long to offer a person something to tap.
constexpr int OfferFrames = 60 * 30;
// A page change or a panel's slide.
constexpr int PageFrames = 90;
// Taps on one dialogue's "Verder" before it counts as stuck.
constexpr int MostDialogueTaps = 40;

}  // namespace

bool MainMenuWalk::ToWorld(std::string_view world) {
  engine::World& scene = _play.Device().World();
  _play.StepUntil([&] { return scene.ActiveSceneName() == "MainMenu"; }, Autoplay::SceneFrames);
  Wait(SettleFrames);
  const auto offered = [&] {
    return DialogueShown() || VisibleButton::Find(scene, "Spelen") || VisibleButton::Find(scene, "Op reis!") ||
           VisibleButton::Find(scene, "Werelden");
  };
  _play.StepUntil(offered, OfferFrames);
  if (DialogueShown()) {
    // A first start: the introduction on the character page, the login skipped, back to play.
    if (!CloseDialogues() || !_play.TapButton("Overslaan")) return false;
    Wait(PageFrames);
    if (!_play.TapButton("Terug")) return false;
    Wait(PageFrames);
  } else if (VisibleButton::Find(scene, "Spelen")) {
    if (!_play.TapButton("Spelen")) return false;
    Wait(PageFrames);
  }
  if (VisibleButton::Find(scene, "Werelden") && !_play.TapButton("Werelden")) return false;
  Wait(PageFrames);
  if (DialogueShown() && !CloseDialogues()) return false;
  if (!TapPlanet(world)) return false;
  Wait(PageFrames);
  return _play.TapButton("Op reis!");
}

bool MainMenuWalk::DialogueShown() const {
  for (const DialogueBehavior* panel : _play.Device().World().FindObjectsOfType<DialogueBehavior>()) {
    if (panel->IsShown()) return true;
  }
  return false;
}

bool MainMenuWalk::CloseDialogues() {
  engine::World& world = _play.Device().World();
  for (int taps = 0; DialogueShown(); ++taps) {
    const DialogueBehavior* shown = nullptr;
    for (const DialogueBehavior* panel : world.FindObjectsOfType<DialogueBehavior>()) {
      if (panel->IsShown()) shown = panel;
    }
    const engine::Transform* next =
        shown != nullptr ? shown->GetGameObject().GetTransform().Find("NextButton") : nullptr;
    if (next == nullptr || taps > MostDialogueTaps) {
      engine::Log::Warning("[Autoplay] a main-menu dialogue does not close");
      return false;
    }
    // While the introduction speaks the menu takes no input: the panel reads the tap itself.
    const engine::Vector2 at = engine::ui::RectTransform::ScreenRectOf(next->Owner()).Center();
    if (!Tap(at.x, at.y)) return false;
    Wait(PageFrames);
  }
  return true;
}

bool MainMenuWalk::TapPlanet(std::string_view world) {
  engine::World& scene = _play.Device().World();
  const engine::GameObject* planet = scene.Find(std::string(GlobePath) + std::string(world));
  const engine::Camera* camera = engine::Camera::Main(scene);
  if (planet == nullptr || camera == nullptr || !planet->ActiveInHierarchy()) {
    engine::Log::Warning("[Autoplay] no planet " + std::string(world) + " on the globe");
    return false;
  }
  const engine::Vector3 at = camera->WorldToScreenPoint(planet->GetTransform().Position());
  return Tap(at.x, at.y);
}

bool MainMenuWalk::Tap(float x, float y) {
  Finger& finger = _play.Device().Finger();
  finger.Tap({x, y});
  return _play.StepUntil([&finger] { return finger.Done(); }, 20);
}

void MainMenuWalk::Wait(int frames) {
  _play.StepUntil([] { return false; }, frames);
}

}  // namespace padvinder
