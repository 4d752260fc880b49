/*
 * Builds a small canvas once and then shows or hides its panel as scene loads fail. The component
 * sits on the root object, listens to the world's SceneLoadFailed event from Awake until
 * OnDestroy, and on a failure activates the panel and starts a sequence that hides it again. The
 * panel's active flag is the only record of whether the notice is showing.
 */
#include "app/load_failure_notice.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace padvinder {
namespace {

constexpr int SortingOrder = 1000;  // above every canvas of the game

// Both anchors get the same point, so the rect does not stretch with its parent and `size` is its
// full size.
engine::ui::RectTransform& Placed(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 size) {
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.AnchorMin = anchor;
  rect.AnchorMax = anchor;
  rect.SizeDelta = size;
  return rect;
}

}  // namespace

LoadFailureNotice& LoadFailureNotice::Create(engine::World& world) {
  engine::GameObject& root = world.CreateObject("LoadFailureNotice");
  world.DontDestroyOnLoad(root);
  root.AddComponent<engine::ui::Canvas>().SortingOrder = SortingOrder;
  engine::GameObject& panel = world.CreateObject("Panel", &root.GetTransform());
  Placed(panel, {0.5f, 0.15f}, {1100, 140});
  auto& backing = panel.AddComponent<engine::ui::Image>();
  backing.Color = engine::Color(0, 0, 0, 0.75f);
  backing.RaycastTarget = false;  // the scene below keeps its taps
  engine::GameObject& line = world.CreateObject("Text", &panel.GetTransform());
  // Leaves a margin inside the panel of (1100 - 1060) / 2 = 20 at the sides and (140 - 120) / 2 =
  // 10 above and below.
  Placed(line, {0.5f, 0.5f}, {1060, 120});
  auto& text = line.AddComponent<engine::ui::Text>();
  text.SetText(Message);
  text.FontSize = 56;
  text.Alignment = engine::ui::TextAnchor::MiddleCenter;
  text.RichText = false;
  text.RaycastTarget = false;
  // Only the panel is switched off; the root stays active because it carries the component that
  // listens and runs the hiding sequence.
  panel.SetActive(false);
  auto& notice = root.AddComponent<LoadFailureNotice>();
  // Until this is set _panel is null, which Showing and LoadFailed both take as nothing to show.
  notice._panel = &panel;
  return notice;
}

bool LoadFailureNotice::Showing() const { return _panel != nullptr && _panel->ActiveSelf(); }

void LoadFailureNotice::Awake() {
  _subscription = GetWorld().SceneLoadFailed.Subscribe(
      [this](const std::string& scene, const std::string& why) { LoadFailed(scene, why); }, this);
}

// The handler captures `this`, so the subscription must not outlive the component.
void LoadFailureNotice::OnDestroy() { GetWorld().SceneLoadFailed.Unsubscribe(_subscription); }

void LoadFailureNotice::LoadFailed(const std::string& scene, const std::string&) {
  if (_panel == nullptr) return;
  engine::Log::Info("[Load] '" + scene + "' did not start; the player is told so");
  _panel->SetActive(true);
  // Ends the wait of an earlier failure. With failures at 0 s and 3 s the notice hides at 7 s;
  // without this the first wait would hide it at 4 s, one second into the second notice.
  _hiding.Stop();
  _hiding = StartSequence(HideLater());
}

engine::Sequence LoadFailureNotice::HideLater() {
  co_await engine::WaitForSecondsRealtime{ShowSeconds};
  _panel->SetActive(false);
}

}  // namespace padvinder
