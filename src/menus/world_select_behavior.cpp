/*
 * Runs the planet globe and its information panel. Each frame Update sways the preview picture,
 * then lets Drag turn the globe by pointer and Idle animate it; both test whether WorldButton is
 * active, so only one of them turns the globe at a time. A tapped planet calls Setinfo, which
 * fades the planets, starts PanelChange for the contents and, when nothing was selected before,
 * PanelSlide for the position. The two sequences have separate handles and can overlap, and both
 * write the alpha of PanelGroup, which ShowInfo reads to decide whether a slide is needed.
 */
#include "menus/world_select_behavior.h"

#include <cmath>
#include <limits>

#include "menus/main_menu_manager.h"
#include "menus/world_selection.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/material_library.h"
#include "platform/physics_world.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "story/text_animator_tm_pro.h"

namespace padvinder {

namespace {

// Material properties are found by this text, so the spelling has to match the shader's, odd
// letters included.
constexpr const char* RimPower = "_RimPower";
constexpr const char* AtmosphereRange = "_AthmosphereRange";
// IdleTurn is added once per frame. The other two give an absolute local height: 0.35 plus or
// minus 0.05, so between 0.30 and 0.40.
constexpr float IdleTurn = 0.05f;
constexpr float IdleHeight = 0.35f;
constexpr float IdleBob = 0.05f;

// Text with an animator is handed over first and then started, so the animation runs on the new
// line; without an animator it appears at once. A null text is ignored.
void Type(engine::ui::Text* text, std::string line) {
  if (text == nullptr) return;
  if (auto* animator = text->GetComponent<TextAnimatorTMPro>()) {
    animator->SetTextToDisplay(std::move(line));
    animator->StartAnim();
  } else {
    text->SetText(std::move(line));
  }
}

}  // namespace

// PanelChange indexes this table with the number of WorldSelected, so the order of the rows must
// follow that enum.
const WorldSelectBehavior::WorldText WorldSelectBehavior::Texts[3] = {
    {"Orion",
     "De academie van Orion is waar nieuwe rekruten van de Orion orde worden opgeleid tot volwaardige leden van de "
     "Orde!"},
    {"Kalambi",
     "De Kalambi vlakte is een oude woestijn die ooit bewoond werd door een erg geavanceerde bevolking. Nu blijven er "
     "enkel verlaten gebouwen en zand over."},
    {"Tisti",
     "Tisti is het meeste onherbergzame gebied van Malmek. Deze moeilijk te navigeren jungle rond een vulkaan is "
     "bijna niet verkend door de Orion orde. Oppassen dus!"},
};

void WorldSelectBehavior::Fields(engine::FieldVisitor& f) {
  f("Worlds", Worlds);
  f("WorldsBehaviors", WorldsBehaviors);
  f("WorldsPreviewSprites", WorldsPreviewSprites);
  f("WorldsPreviewImage", WorldsPreviewImage);
  f("WorldRotator", WorldRotator);
  f("Cam", Cam);
  f("RotationSpeed", RotationSpeed);
  f("PanelGroup", PanelGroup);
  f("PanelWorldText", PanelWorldText);
  f("PanelWorldTextDescription", PanelWorldTextDescription);
  f("GoToWortldButton", GoToWortldButton);
  f("PanelWorldInfo", PanelWorldInfo);
  f("WorldButton", WorldButton);
  f("worldParent", worldParent);
  f("PingPong", PingPong);
  f("SpeedPingPong", SpeedPingPong);
  f("WorldMaterial", WorldMaterial);
  f("WorldMaterialAthmo", WorldMaterialAthmo);
  f("PlanetCurve", PlanetCurve);
  f("AthmoCurve", AthmoCurve);
  f("AnimationSpeed", AnimationSpeed);
}

// The _started flag lets this run once: enabling the component again keeps the selection and does
// not subscribe GoToWorld a second time, which would make one click act twice.
void WorldSelectBehavior::OnEnable() {
  if (_started) return;
  _started = true;
  _currentWorldSelected = nullptr;
  if (PanelWorldText != nullptr) PanelWorldText->SetText("");
  if (GoToWortldButton != nullptr) GoToWortldButton->OnClick.Subscribe(this, &WorldSelectBehavior::GoToWorld);
}

// A missing group counts as fully hidden, so ShowInfo(false) returns at once and PanelChange skips
// its fade-out.
float WorldSelectBehavior::PanelAlpha() const { return PanelGroup != nullptr ? PanelGroup->Alpha : 0.0f; }

void WorldSelectBehavior::SetPanelAlpha(float alpha) const {
  if (PanelGroup != nullptr) PanelGroup->Alpha = alpha;
}

void WorldSelectBehavior::Update() {
  const float t = GetWorld().Time().GameTime();
  if (WorldsPreviewImage != nullptr) {
    if (auto* rect = WorldsPreviewImage->GetComponent<engine::ui::RectTransform>()) {
      // Follows game time rather than adding up steps, so it cannot drift: with PingPong 10, x
      // swings between -10 and 10, and y is put back to 0.
      rect->AnchoredPosition = {std::sin(t * SpeedPingPong) * PingPong, 0};
    }
  }
  Drag();
  Idle(t);
}

// A press decides whether the drag began on a planet, and that answer holds until release, so the
// globe keeps turning when the pointer slides off it.
void WorldSelectBehavior::Drag() {
  const engine::Input& input = GetWorld().Service<engine::Input>();
  const engine::Camera* camera = Cam != nullptr ? Cam : engine::Camera::Main(GetWorld());
  const engine::Vector2 pointer = input.PointerPosition();
  if (input.PointerDown()) {
    _lastMouseClick = engine::Vector3(pointer.x, pointer.y, 0);
    // Cleared before the camera check, so a press that cannot be ray-cast never inherits the
    // answer of the previous one.
    _clickOnSphere = false;
    if (camera == nullptr) return;
    const auto hit = GetWorld().Service<engine::PhysicsWorld>().Raycast(
        camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0)));
    if (hit) _clickOnSphere = hit->Object().CompareTag(WorldSelection::PlanetTag);
    return;
  }
  if (input.PointerHeld()) {
    const bool moved = input.PointerDelta() != engine::Vector2::zero;
    const bool idle = WorldButton != nullptr && WorldButton->IsActiveAndEnabled();
    if (moved && _clickOnSphere && !idle && WorldRotator != nullptr) {
      // The default speed of 30 gives a factor of about 0.524, so a mouse axis of 2 turns the
      // globe by about -1.05. The minus sign is applied to both axes.
      const float degrees = RotationSpeed * engine::Mathf::PI / 180.0f;
      WorldRotator->Rotate(engine::Vector3::up * -(input.GetAxis(engine::PointerAxis::MouseX) * degrees), true);
      WorldRotator->Rotate(engine::Vector3::right * -(input.GetAxis(engine::PointerAxis::MouseY) * degrees), true);
    }
    return;
  }
  if (!input.PointerUp()) return;
  _clickOnSphere = false;
  if (camera == nullptr) return;
  float nearest = std::numeric_limits<float>::infinity();
  for (engine::Transform* world : Worlds) {
    if (world == nullptr) continue;
    const float depth = camera->WorldToScreenPoint(world->Position()).z;
    if (depth < nearest) {
      nearest = depth;
      _nextClosest = world;
    }
  }
}

void WorldSelectBehavior::Idle(float t) {
  engine::MaterialLibrary& library = GetWorld().Service<engine::MaterialLibrary>();
  engine::Material* rim = library.Get(WorldMaterial);
  engine::Material* atmosphere = library.Get(WorldMaterialAthmo);
  const bool idle = WorldButton != nullptr && WorldButton->IsActiveAndEnabled();
  // Outside idle both curves are read at 0, which returns the materials to the curves' starting
  // look instead of freezing them in mid-animation.
  const float at = idle ? t * AnimationSpeed : 0.0f;
  if (rim != nullptr) rim->SetFloat(RimPower, PlanetCurve.Evaluate(at));
  if (atmosphere != nullptr) atmosphere->SetFloat(AtmosphereRange, AthmoCurve.Evaluate(at));
  if (!idle || WorldRotator == nullptr) return;
  WorldRotator->Rotate(engine::Vector3::up * IdleTurn, true);
  // The turn adds up from frame to frame, but the position is overwritten, x and z included, so
  // another local offset set on the rotator is lost while idling.
  WorldRotator->SetLocalPosition({0, IdleHeight + IdleBob * std::sin(t * SpeedPingPong), 0});
}

// The sound plays on every call, even for the planet already selected; that repeat then returns
// before anything restarts.
void WorldSelectBehavior::Setinfo(WorldSelection& selectedWorld) {
  if (MainMenuManager* menu = MainMenuManager::INSTANCE.Get()) menu->PlaySound(SoundType::Info);
  // Has to come before the assignment below: a null selection is what marks the first tap, the one
  // that must bring the panel in.
  if (_currentWorldSelected == nullptr) ShowInfo(true);
  if (_currentWorldSelected == &selectedWorld) return;
  _currentWorldSelected = &selectedWorld;
  // Stops a change still under way, so two of them never write different texts or alphas into the
  // same panel.
  _setInfoCR.Stop();
  for (WorldSelection* world : WorldsBehaviors) {
    if (world != nullptr) world->Fade(world == &selectedWorld);
  }
  _setInfoCR = StartSequence(PanelChange(selectedWorld));
}

engine::Sequence WorldSelectBehavior::PanelChange(WorldSelection& world) {
  // The planet may be destroyed during the waits below. The reference parameter would then dangle,
  // so after the first wait only this checked handle is used.
  engine::Ref<WorldSelection> kept(&world);
  // Only a panel that is practically opaque fades out first; one that is hidden or still sliding
  // in goes straight to the wait.
  if (PanelAlpha() > 0.98f) {
    // Each frame keeps 80 percent: from 1 it writes 1, 0.8, 0.64 and so on, 21 values in all, the
    // last about 0.012.
    for (float a = PanelAlpha(); a > 0.01f; a *= 0.8f) {
      SetPanelAlpha(a);
      co_await engine::NextFrame{};
    }
  }
  co_await engine::WaitForSeconds{0.15f};
  if (!kept) co_return;
  // An enum value outside the table fails the size checks: the title is emptied, while the
  // description and the picture stay as they were.
  const auto index = static_cast<std::size_t>(kept->WorldSelected);
  if (index < std::size(Texts)) {
    Type(PanelWorldText, Texts[index].Title);
    Type(PanelWorldTextDescription, Texts[index].Description);
  } else if (PanelWorldText != nullptr) {
    PanelWorldText->SetText("");
  }
  if (WorldsPreviewImage != nullptr && index < WorldsPreviewSprites.size()) {
    WorldsPreviewImage->Sprite = WorldsPreviewSprites[index];
  }
  co_await engine::WaitForSeconds{0.1f};
  for (float a = 0; a < 0.99f; a += (1 - a) * 0.2f) {
    SetPanelAlpha(a);
    co_await engine::NextFrame{};
  }
  // The loop above closes a fifth of the gap per frame and stops near 0.99. Only an exact 1 makes
  // ShowInfo(true) see the panel as fully shown.
  SetPanelAlpha(1);
  co_await engine::WaitForSeconds{0.2f};
  // The last step, so a change that is stopped early leaves the button's state untouched.
  if (GoToWortldButton != nullptr) GoToWortldButton->Interactable = true;
}

// Judges by the current alpha, not by a stored flag: at 0.5, for instance, either direction stops
// the running slide and starts a new one.
void WorldSelectBehavior::ShowInfo(bool show) {
  const float alpha = PanelAlpha();
  if ((alpha >= 1 && show) || (alpha <= 0 && !show)) return;
  _showInfoCR.Stop();
  _showInfoCR = StartSequence(PanelSlide(show));
}

engine::Sequence WorldSelectBehavior::PanelSlide(bool show) {
  const engine::Vector2 target = show ? PanelShown : PanelHidden;
  // Starts from the end value, not from the current alpha, so a slide that interrupts another
  // begins again at 0 or 1.
  float f = show ? 0.0f : 1.0f;
  while (show ? f < 1 : f > 0) {
    if (worldParent != nullptr) worldParent->AnchoredPosition = engine::Vector2(200, 0) * f;
    if (PanelWorldInfo != nullptr) {
      // Moves a tenth of the remaining way each frame: from x -1910 towards -910 the first step
      // lands on -1810.
      PanelWorldInfo->AnchoredPosition += (target - PanelWorldInfo->AnchoredPosition) * 0.1f;
    }
    // Aims slightly past the end, since easing towards exactly 1 or 0 would only creep closer and
    // the loop might not finish. Showing takes about 88 frames; the clamp below then yields the
    // exact 1 or 0 that ShowInfo tests for.
    f += ((show ? 1.0001f : -0.0001f) - f) * 0.1f;
    SetPanelAlpha(engine::Mathf::Clamp01(f));
    co_await engine::NextFrame{};
  }
}

void WorldSelectBehavior::GoToWorld() {
  if (_currentWorldSelected != nullptr) _currentWorldSelected->GoToLevelSelection();
}

// Forgetting the selection makes the next Setinfo count as a first tap, even for the same planet,
// so it asks for the panel again.
void WorldSelectBehavior::FadeAll(bool fade) {
  _currentWorldSelected = nullptr;
  for (WorldSelection* world : WorldsBehaviors) {
    if (world != nullptr) world->Fade(fade);
  }
}

// Sets an absolute angle, discarding whatever dragging and idling have added up; the height is
// left alone.
void WorldSelectBehavior::ResetRotation() {
  if (WorldRotator != nullptr) WorldRotator->SetLocalEulerAngles({0, -25, 0});
}

}  // namespace padvinder
