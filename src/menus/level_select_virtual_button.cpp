/*
 * Loads a scene when the AR tracker reports the release of the virtual button that bears this
 * object's name, listening only while the component is enabled.
 */
#include "menus/level_select_virtual_button.h"

#include "platform/ar_tracker.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace padvinder {

void LevelSelectVirtualButton::OnEnable() {
  engine::ArTracker& tracker = GetWorld().Service<engine::ArTracker>();
  tracker.OnButtonPressed.Subscribe(this, &LevelSelectVirtualButton::OnButtonPressed);
  tracker.OnButtonReleased.Subscribe(this, &LevelSelectVirtualButton::OnButtonReleased);
}

void LevelSelectVirtualButton::OnDisable() {
  engine::ArTracker& tracker = GetWorld().Service<engine::ArTracker>();
  tracker.OnButtonPressed.Unsubscribe(this, &LevelSelectVirtualButton::OnButtonPressed);
  tracker.OnButtonReleased.Unsubscribe(this, &LevelSelectVirtualButton::OnButtonReleased);
}

void LevelSelectVirtualButton::OnButtonPressed(const std::string& /*name*/) {}

void LevelSelectVirtualButton::OnButtonReleased(const std::string& name) {
  // The event carries just a name, and several of these buttons may listen to the same tracker, so
  // each answers only to its own object's name.
  if (name == GetGameObject().Name()) GetWorld().LoadScene(SceneToLoad);
}

}  // namespace padvinder
