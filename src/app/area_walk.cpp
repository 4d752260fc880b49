/*
 * Steers the area scene by simulated taps until the wanted level is the active scene. ToLevel
 * waits for a dialogue or a touchable pad, closes the dialogues, then taps the pad through TapPad,
 * once to select it if needed and once to load. Waiting means stepping frames through
 * Autoplay::StepUntil, with a frame limit on each wait in this code.
 */
#include "app/area_walk.h"

#include "app/autoplay.h"
#include "app/finger.h"
#include "app/main_menu_walk.h"
#include "app/play_device.h"
#include "menus/level_selection.h"
#include "menus/level_selection_manager.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

namespace {

// Frames for the area scene to load and its entry to let taps through.
constexpr int EntryFrames = 60 * 5;
// Frames between the two taps on a pad, and for a tap to be taken.
constexpr int TapFrames = 20;

}  // namespace

bool AreaWalk::TapPad(int number) {
  engine::World& world = _play.Device().World();
  const engine::GameObject* pad = world.Find(std::string(PadsPath) + "Pad " + std::to_string(number));
  const engine::Camera* camera = engine::Camera::Main(world);
  if (pad == nullptr || camera == nullptr || !pad->ActiveInHierarchy()) {
    engine::Log::Warning("[Autoplay] no pad " + std::to_string(number) + " in " + world.ActiveSceneName());
    return false;
  }
  const engine::Vector3 at = camera->WorldToScreenPoint(pad->GetTransform().Position());
  Finger& finger = _play.Device().Finger();
  finger.Tap({at.x, at.y});
  // Steps until the finger is done, so that the next tap does not overlap this one.
  return _play.StepUntil([&finger] { return finger.Done(); }, TapFrames);
}

bool AreaWalk::ToLevel(const std::string& scene) {
  engine::World& world = _play.Device().World();
  // The last digit of the scene name is the pad's number: "01_Orion_03" gives '3' - '0' = 3. The
  // empty case is split off because back() needs at least one character.
  const int number = scene.empty() ? 0 : scene.back() - '0';
  // Looks everything up anew at each check, since the scene may still be loading and its objects
  // may not exist yet.
  const auto padTouchable = [&world, number] {
    const LevelSelectionManager* manager = LevelSelectionManager::INSTANCE.Get();
    if (manager == nullptr || !manager->Entered()) return false;
    const engine::GameObject* pad = world.Find(std::string(PadsPath) + "Pad " + std::to_string(number));
    const auto* collider = pad != nullptr ? pad->GetComponent<engine::Collider>() : nullptr;
    return collider != nullptr && collider->IsActiveAndEnabled();
  };
  MainMenuWalk menu(_play);
  // The result can be ignored: if neither shows up in time, the wait for the pad below fails and
  // gives the warning.
  _play.StepUntil([&] { return menu.DialogueShown() || padTouchable(); }, EntryFrames);
  if (menu.DialogueShown() && !menu.CloseDialogues()) return false;
  if (!_play.StepUntil(padTouchable, EntryFrames)) {
    engine::Log::Warning("[Autoplay] the pad of " + scene + " takes no taps");
    return false;
  }
  // No frame has run since padTouchable held, so Find still returns the pad.
  const LevelSelection* pad =
      world.Find(std::string(PadsPath) + "Pad " + std::to_string(number))->GetComponent<LevelSelection>();
  // A pad already selected needs only the loading tap.
  if (pad == nullptr || !pad->Selected) {
    if (!TapPad(number)) return false;
    // A condition that never holds makes this a plain pause of TapFrames frames between the taps.
    _play.StepUntil([] { return false; }, TapFrames);
  }
  if (!TapPad(number)) return false;
  const bool loading =
      _play.StepUntil([&world, &scene] { return world.ActiveSceneName() == scene; }, Autoplay::SceneFrames);
  if (!loading) engine::Log::Warning("[Autoplay] the pad of " + scene + " did not load it");
  return loading;
}

}  // namespace padvinder
