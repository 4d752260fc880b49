/*
 * Handles one pad's taps, arrow and percentage text. Update turns a tap into Touch, which first
 * selects the pad and on a further tap loads its level; LateUpdate places the text. SelectedLevel
 * is shared by the pads, so that selecting one can deselect the last. The manager sets Unlock and
 * calls SetText from its Start, after Awake has made the text transparent, and its cameras decide
 * both where taps land and where the text stands.
 */
#include "menus/level_selection.h"

#include <algorithm>
#include <cctype>

#include "grid/helper.h"
#include "menus/level_selection_manager.h"
#include "menus/menu_pages.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics_world.h"
#include "platform/preferences.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder {

namespace {

constexpr engine::Color Green{0.3f, 0.9f, 0.35f, 1};

engine::ui::Image* Background(const engine::ui::Text& text) {
  engine::GameObject* parent = text.GetGameObject().Parent();
  return parent != nullptr ? parent->GetComponent<engine::ui::Image>() : nullptr;
}

// The camera the scene is seen through: the AR camera while it is on, else the normal one.
const engine::Camera* ViewCamera(engine::World& world) {
  const LevelSelectionManager* manager = LevelSelectionManager::INSTANCE.Get();
  if (manager != nullptr) {
    if (manager->ARCamera != nullptr && manager->ARCamera->IsActiveAndEnabled()) return manager->ARCamera;
    if (manager->MainCamera != nullptr && manager->MainCamera->IsActiveAndEnabled()) return manager->MainCamera;
  }
  return engine::Camera::Main(world);
}

}  // namespace

void LevelSelection::Fields(engine::FieldVisitor& f) {
  f("LevelToLoad", LevelToLoad);
  f("Unlock", Unlock);
  f("Selected", Selected);
  f("Arrow", Arrow);
  f("LevelText", LevelText);
}

void LevelSelection::Awake() {
  _collider = GetComponent<engine::Collider>();
  if (LevelText == nullptr) return;
  // Faded out in zero seconds, so that ShowText has something to fade in from and a pad that never
  // gets a percentage shows none.
  LevelText->CrossFadeAlpha(0, 0, true);
  if (engine::ui::Image* background = Background(*LevelText)) background->CrossFadeAlpha(0, 0, true);
}

void LevelSelection::OnDestroy() {
  // SelectedLevel is static and outlives the scene. The test keeps a pad that is not the selected
  // one from clearing another's selection.
  if (SelectedLevel == this) SelectedLevel = nullptr;
}

void LevelSelection::SetText(const std::string& text) {
  if (text == "0" || LevelText == nullptr) return;
  StartSequence(ShowText(text));
}

// The text is taken by value because the sequence goes on after SetText, and the string it was
// given, are gone.
engine::Sequence LevelSelection::ShowText(std::string text) {
  co_await engine::WaitForSeconds{BackgroundDelay};
  if (engine::ui::Image* background = Background(*LevelText)) {
    background->GetGameObject().SetActive(true);
    background->CrossFadeAlpha(1, FadeTime, false);
  }
  co_await engine::WaitForSeconds{TextDelay};
  const std::string shown = text + "%";
  LevelText->SetText(shown);
  LevelText->Color = shown == "100%" ? Green : engine::Color::white;
  LevelText->CrossFadeAlpha(1, FadeTime, false);
}

// The cheap tests come first, so the ray is cast only in a frame with a press. A press over the
// user interface is dropped, or a button in front of a pad would also tap the pad. Only the object
// the ray returns counts, so a pad behind another collider is not tapped.
bool LevelSelection::Tapped() const {
  engine::World& world = GetWorld();
  if (!world.Service<engine::Input>().PointerDown()) return false;
  if (_collider == nullptr || !_collider->IsActiveAndEnabled()) return false;
  if (world.Service<engine::ui::EventSystem>().IsPointerOverGameObject()) return false;
  const engine::Camera* camera = ViewCamera(world);
  if (camera == nullptr) return false;
  const engine::Vector2 pointer = world.Service<engine::Input>().PointerPosition();
  const auto hit =
      world.Service<engine::PhysicsWorld>().Raycast(camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0)));
  return hit && &hit->Object() == &GetGameObject();
}

void LevelSelection::Update() {
  if (Tapped()) Touch();
  if (Selected && Arrow != nullptr) {
    const engine::Vector3 at = Arrow->Position();
    // Each frame leaves four fifths of the distance: 10 units become 8, then 6.4, so the arrow
    // slows as it nears the pad.
    Arrow->SetPosition(at + (GetTransform().Position() - at) * ArrowLerp);
  }
}

// Runs after the frame's Update calls, so the text follows where the camera and the pad have got
// to by then.
void LevelSelection::LateUpdate() { PlaceText(); }

// The text's background stands on the screen over the pad, wherever the camera looks from.
void LevelSelection::PlaceText() const {
  if (LevelText == nullptr) return;
  engine::ui::Image* background = Background(*LevelText);
  const engine::Camera* camera = ViewCamera(GetWorld());
  if (background == nullptr || camera == nullptr) return;
  auto* rect = background->GetComponent<engine::ui::RectTransform>();
  const auto* canvas = background->GetGameObject().GetComponentInParent<engine::ui::Canvas>();
  if (rect == nullptr || canvas == nullptr || canvas->Scale() <= 0) return;
  const engine::Vector3 screen =
      camera->WorldToScreenPoint(GetTransform().Position() + engine::Vector3(0, TextHeight, 0));
  // Both anchors go to the lower left corner, so that the anchored position counts from the
  // screen's origin. Dividing by the scale turns pixels into canvas units: pixel 960 at scale 0.5
  // is 1920.
  rect->AnchorMin = {0, 0};
  rect->AnchorMax = {0, 0};
  rect->AnchoredPosition = engine::Vector2(screen.x, screen.y) / canvas->Scale();
}

void LevelSelection::Touch() {
  if (!Selected) {
    // The old pad lets go first, or its Update would go on pulling its arrow towards itself.
    if (LevelSelection* previous = SelectedLevel.Get()) previous->Selected = false;
    SelectedLevel = this;
    Selected = true;
    return;
  }
  // _clickOnce stops further taps while the exit cover is closing, so that the page is reported
  // once.
  if (!Unlock || _clickOnce) return;
  MenuPages::Page(PageName());
  engine::Preferences& preferences = GetWorld().Preferences();
  if (LevelToLoad == FirstLevel && !preferences.HasKey(DataManager::OrionStartedKey)) {
    preferences.SetInt(DataManager::OrionStartedKey, 1);
  }
  LoadLevel(LevelToLoad);
}

std::string LevelSelection::PageName() const {
  const std::size_t length = LevelToLoad.size();
  // Cuts three characters off each end: "01_Orion_01" has 11, so five are taken from position 3,
  // "Orion". A name of six characters or fewer gives an empty world instead of a wrapped length.
  std::string world = length > 6 ? LevelToLoad.substr(3, length - 6) : std::string();
  // The unsigned char matters: tolower is undefined for negative values.
  std::ranges::transform(world, world.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string digits = Helper::GetNumbers(LevelToLoad);
  // Drops the two leading digits, which belong to the world, and keeps the level's.
  return PagePrefix + world + "/" + (digits.size() > 2 ? digits.substr(2) : std::string());
}

void LevelSelection::LoadLevel(const std::string& levelToLoad) {
  if (Unlock) {
    if (LevelSelectionManager* manager = LevelSelectionManager::INSTANCE.Get()) {
      // The manager fades its cover in before it changes the scene; without a manager the scene
      // changes at once.
      manager->LoadScene(levelToLoad);
    } else {
      GetWorld().LoadScene(levelToLoad);
    }
  }
  _clickOnce = true;
}

}  // namespace padvinder
