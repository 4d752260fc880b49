/*
 * Turns a tap on a planet into a selection and shows that selection as light. Every planet runs
 * its own Update and casts the same ray on a press, remembering what was hit; on release only a
 * planet whose world matches the hit one calls Setinfo on the globe. The globe answers by calling
 * Fade on its planets, which starts FadeTo. CheckUnlock sets Unlocked, and that flag gates both
 * tapping and fading.
 */
#include "menus/world_selection.h"

#include <algorithm>
#include <cctype>

#include "menus/main_menu_manager.h"
#include "menus/menu_pages.h"
#include "menus/world_select_behavior.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/material_library.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_world.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder {

namespace {

constexpr const char* Emission = "_EmissionStrength";

}  // namespace

void WorldSelection::Fields(engine::FieldVisitor& f) {
  f("WorldMat", WorldMat);
  f("WorldLockedMat", WorldLockedMat);
  f("Unlocked", Unlocked);
  f("MenuManager", MenuManager);
  f("SceneToLoad", SceneToLoad);
  f("WorldSelected", WorldSelected);
  f("dragTreshold", dragTreshold);
  f("MainCamera", MainCamera);
  f("WorldSelect", WorldSelect);
  f("MyClosest", MyClosest);
}

// Either pointer may stay null; the methods that use them check first, and FadeTo relies on the
// check in Fade.
void WorldSelection::Awake() {
  _meshRenderer = GetComponent<engine::MeshRenderer>();
  _collider = GetComponent<engine::Collider>();
}

// Unlocked is a copy of the stored progress, so this must be called again after that changes.
// Without a DataManager the flag and the material stay as they are.
void WorldSelection::CheckUnlock() {
  const DataManager* data = DataManager::INSTANCE.Get();
  if (data == nullptr) return;
  Unlocked = data->GetUnlockWorld(WorldSelected);
  if (_meshRenderer == nullptr) return;
  engine::MaterialLibrary& library = GetWorld().Service<engine::MaterialLibrary>();
  _meshRenderer->SetSharedMaterial(library.Get(Unlocked ? WorldMat : WorldLockedMat));
}

void WorldSelection::Update() {
  const engine::Input& input = GetWorld().Service<engine::Input>();
  if (input.PointerDown()) {
    // Cleared first, so a press that hits nothing cannot be completed with the target of an
    // earlier one.
    hitTransform = nullptr;
    const engine::Camera* camera = MainCamera != nullptr ? MainCamera : engine::Camera::Main(GetWorld());
    if (camera == nullptr) return;
    const engine::Vector2 pointer = input.PointerPosition();
    const auto hit = GetWorld().Service<engine::PhysicsWorld>().Raycast(
        camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0)));
    if (!hit) return;
    hitTransform = &hit->HitTransform();
    if (hit->Object().CompareTag(PlanetTag)) _lastMouseClick = engine::Vector3(pointer.x, pointer.y, 0);
    return;
  }
  if (!input.PointerUp() || hitTransform == nullptr) return;
  const engine::Vector2 pointer = input.PointerPosition();
  // Pressing at (400, 300) and releasing at (460, 380) is a distance of 100, below the default
  // 125, so it is a tap; releasing at (490, 420) gives 150, a drag. The release point itself is
  // not ray-cast.
  const float moved = (engine::Vector3(pointer.x, pointer.y, 0) - _lastMouseClick).Magnitude();
  const auto* hit = hitTransform->Owner().GetComponent<WorldSelection>();
  hitTransform = nullptr;
  if (moved < dragTreshold && Unlocked && hit != nullptr && hit->WorldSelected == WorldSelected &&
      _collider != nullptr && _collider->IsActiveAndEnabled() && WorldSelect != nullptr) {
    WorldSelect->Setinfo(*this);
  }
}

// A locked planet keeps its look. The running fade is stopped first, because a fade-out would
// otherwise go on writing against the new one.
void WorldSelection::Fade(bool fade) {
  if (!Unlocked || _meshRenderer == nullptr) return;
  _fading.Stop();
  _fading = StartSequence(FadeTo(fade ? 1.0f : 0.0f));
}

engine::Sequence WorldSelection::FadeTo(float target) {
  engine::Material& material = _meshRenderer->GetMaterial();
  // Starting from the present emission lets a reversed fade continue without a jump.
  float e = material.GetFloat(Emission);
  const auto apply = [&material](float value) {
    material.SetFloat(Emission, value);
    // Emission 0 gives half brightness and 1 gives full, so an unselected planet is dimmed but
    // never black.
    const float light = 0.5f * value + 0.5f;
    material.SetColor(engine::Color{light, light, light, 1});
  };
  if (target > 0) {
    // Each frame closes 5 percent of the gap, which alone would never reach 1; the bound ends it
    // after about 135 frames from 0.
    while (e <= 0.999f) {
      apply(e);
      e += (1 - e) * 0.05f;
      co_await engine::NextFrame{};
    }
    co_return;
  }
  // Fading out never ends by itself: another light-up replaces it.
  while (e >= 0) {
    apply(e);
    e += (0 - e) * 0.05f;
    co_await engine::NextFrame{};
  }
}

void WorldSelection::GoToLevelSelection() {
  std::string world(engine::EnumNames<PlayerDataSerializable::WorldsName>::Names[static_cast<int>(WorldSelected)]);
  // Taking an unsigned char matters: tolower is undefined for negative values, which a plain char
  // may hold. A name "Orion" gives the page "/spelen/wereld_gebieden/orion".
  std::ranges::transform(world, world.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  MenuPages::Page("/spelen/wereld_gebieden/" + world);
  // The assigned manager comes first, then the global one; with neither, the scene is loaded
  // directly.
  MainMenuManager* menu = MenuManager != nullptr ? MenuManager : MainMenuManager::INSTANCE.Get();
  if (menu != nullptr) {
    menu->LoadLevel(SceneToLoad);
  } else {
    GetWorld().LoadScene(SceneToLoad);
  }
}

}  // namespace padvinder
