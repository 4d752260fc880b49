/*
 * Turns a dial of colours by pointer or by a random spin and lets it settle on a colour. Every
 * change of angle goes through SetWheelAngle, which also paints the chosen figure's materials.
 * KnobEndDrag picks the resting colour, saves it through DataManager and leaves a target angle,
 * towards which Update eases the dial. _drag keeps Update off the dial while a drag or spin turns
 * it.
 */
#include "menus/circle_rotation.h"

#include <cmath>

#include "menus/menu_pages.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/material_library.h"
#include "platform/transform.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder {

namespace {

using Sex = PlayerDataSerializable::PlayerSex;

// Share of the remaining angle covered per update: a gap of 30 degrees becomes 27, then 24.3.
constexpr float SettleFraction = 0.1f;

bool SavedMale() {
  return !DataManager::INSTANCE || DataManager::INSTANCE->GetPlayerSex() == static_cast<int>(Sex::Male);
}

float Rounded(float degrees) { return std::round(degrees * 10) / 10; }

std::string ColorText(engine::Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace

void CircleRotation::Fields(engine::FieldVisitor& f) {
  f("MaxRandomRotationSpeed", MaxRandomRotationSpeed);
  f("Cam", Cam);
  f("PlayerMaleMat", PlayerMaleMat);
  f("PlayerFemaleMat", PlayerFemaleMat);
  f("PlayerMaleMatMenu", PlayerMaleMatMenu);
  f("PlayerFemaleMatMenu", PlayerFemaleMatMenu);
  f("ParameterName", ParameterName);
  f("ColorsList", ColorsList);
  f("ColorsImage", ColorsImage);
}

// Rounds to the nearest multiple of a segment. With 8 colours a segment is 45: 100 goes back to
// 90, 115 goes on to 135, and 350 gives 360, not 0. The angle must not be negative and colours
// must be above 0.
float CircleRotation::SnapAngle(float angle, int colours) {
  const float segment = 360.0f / static_cast<float>(colours);
  const float rest = std::fmod(angle, segment);
  return rest > segment / 2 ? angle + (segment - rest) : angle - rest;
}

int CircleRotation::ColorIndex(float restAngle, int colours) {
  const int index = static_cast<int>(std::floor(restAngle / (360.0f / static_cast<float>(colours))));
  // A full turn is the first colour again: with 8 colours, 360 / 45 = 8 becomes 0.
  return index == colours ? 0 : index;
}

void CircleRotation::OnEnable() {
  // Stands before the _initialised test because OnDisable removes these handlers, so each enable
  // has to add them again.
  if (auto* collider = GetComponent<engine::ui::Collider2D>()) {
    collider->OnPress.Subscribe(this, &CircleRotation::KnobDown);
    collider->OnDrag.Subscribe(this, &CircleRotation::KnobDrag);
    collider->OnRelease.Subscribe(this, &CircleRotation::Release);
  }
  if (_initialised) return;
  _initialised = true;
  _wheel = GetComponent<engine::ui::RectTransform>();
  _colorNumber = static_cast<int>(ColorsList.size());
  if (_colorNumber == 0) {
    engine::Log::Error("[Menu] Colour wheel '" + GetGameObject().Name() + "' has no colours");
    return;
  }
  _colorAngle = 360.0f / static_cast<float>(_colorNumber);
  // Stops at the shorter list, so surplus images keep their own colour.
  for (std::size_t i = 0; i < ColorsImage.size() && i < ColorsList.size(); ++i) {
    if (ColorsImage[i] != nullptr) ColorsImage[i]->Color = ColorsList[i];
  }
  SetSelectedMaterial(SavedMale());
}

void CircleRotation::OnDisable() {
  if (auto* collider = GetComponent<engine::ui::Collider2D>()) {
    collider->OnPress.Unsubscribe(this, &CircleRotation::KnobDown);
    collider->OnDrag.Unsubscribe(this, &CircleRotation::KnobDrag);
    collider->OnRelease.Unsubscribe(this, &CircleRotation::Release);
  }
}

void CircleRotation::SetSelectedMaterial(bool male) {
  engine::MaterialLibrary& library = GetWorld().Service<engine::MaterialLibrary>();
  _selectedMaterial = library.Get(male ? PlayerMaleMat : PlayerFemaleMat);
  _selectedMaterialMenu = library.Get(male ? PlayerMaleMatMenu : PlayerFemaleMatMenu);
  // Comes after the materials are chosen, since turning the dial paints them straight away.
  ShowSaved(male);
}

void CircleRotation::ShowSaved(bool male) {
  if (_colorNumber == 0 || (ParameterName != HairColor && ParameterName != SkinColor)) return;
  const DataManager* data = DataManager::INSTANCE.Get();
  int index = 0;
  if (data != nullptr) {
    index = IsHair() ? (male ? data->GetHairColorID() : data->GetGirlHairColorID())
                     : (male ? data->GetSkinColorID() : data->GetGirlSkinColorID());
  }
  // An index off the wheel shows the first colour, but the saved value itself is left alone.
  if (index < 0 || index >= _colorNumber) {
    engine::Log::Warning("[Menu] Saved " + ParameterName + " index " + std::to_string(index) +
                         " is not on the wheel of " + std::to_string(_colorNumber) + " colours: the first is shown");
    index = 0;
  }
  // A spin still running would end by saving its colour, by now for the other figure.
  randomRatation.Stop();
  _drag = false;
  _currentColorID = index;
  // The floor is harmless: with 7 colours index 1 gives 51 instead of 51.43, and SnapAngle still
  // leads back to index 1. Target and dial get the same angle, so Update has nothing to do.
  _targetRotation = {0, 0, std::floor(static_cast<float>(index) * 360.0f / static_cast<float>(_colorNumber))};
  SetWheelAngle(_targetRotation.z);
}

void CircleRotation::ApplyColor(int index) {
  if (index < 0 || index >= _colorNumber) return;
  const engine::Color color = ColorsList[static_cast<std::size_t>(index)];
  if (_selectedMaterial != nullptr) _selectedMaterial->SetColor(ParameterName, color);
  if (_selectedMaterialMenu != nullptr) _selectedMaterialMenu->SetColor(ParameterName, color);
}

void CircleRotation::SetWheelAngle(float degrees) {
  _wheelAngle = degrees;
  GetTransform().SetLocalEulerAngles({0, 0, degrees});
  // The avatar wears the colour under the marker while the wheel turns; the save waits for the snap.
  if (_colorNumber > 0)
    ApplyColor(ColorIndex(SnapAngle(engine::Mathf::Repeat(degrees, 360), _colorNumber), _colorNumber));
}

float CircleRotation::PointerAngle(engine::Vector2 pointer) const {
  // Without a wheel the centre is the pointer itself, which gives a constant angle of 0.
  const engine::Vector2 centre = _wheel != nullptr ? _wheel->ScreenRect().Center() : pointer;
  const engine::Vector2 d = pointer - centre;
  return std::atan2(d.y, d.x) * 180.0f / engine::Mathf::PI;
}

void CircleRotation::KnobDown(const engine::ui::PointerEvent& event) {
  randomRatation.Stop();
  _drag = true;
  // Keeps the gap between pointer and dial, so the dial does not jump when grabbed. Pointer at 30
  // and dial at 90 store -60; moving the pointer to 40 then gives 100.
  _angleStart = PointerAngle(event.Position) - _wheelAngle;
}

void CircleRotation::KnobDrag(const engine::ui::PointerEvent& event) {
  if (!_drag) return;
  SetWheelAngle(engine::Mathf::Repeat(PointerAngle(event.Position) - _angleStart, 360));
}

void CircleRotation::Release(const engine::ui::PointerEvent& /*event*/) {
  if (_drag) KnobEndDrag();
}

void CircleRotation::KnobEndDrag() {
  if (_colorNumber == 0) return;
  // A rest of 360 is kept as the target, so a dial at 350 eases 10 degrees forward instead of
  // turning all the way back to 0.
  const float rest = SnapAngle(engine::Mathf::Repeat(_wheelAngle, 360), _colorNumber);
  _targetRotation = {0, 0, rest};
  _drag = false;
  const int index = ColorIndex(rest, _colorNumber);
  ApplyColor(index);
  // Set before SaveColor, which reads it.
  _currentColorID = index;
  SaveColor();
  MenuPages::Choice(IsHair() ? "karakter_haarkleur" : "karakter_huidskleur",
                    ColorText(ColorsList[static_cast<std::size_t>(index)]));
}

// Stores colour and index together, in the hair or skin slot of the sex held by DataManager;
// ShowSaved later needs only the index.
void CircleRotation::SaveColor() {
  DataManager* data = DataManager::INSTANCE.Get();
  if (data == nullptr || _currentColorID < 0 || _currentColorID >= _colorNumber) return;
  const engine::Color color = ColorsList[static_cast<std::size_t>(_currentColorID)];
  const bool male = SavedMale();
  if (IsHair()) {
    male ? data->SetHairColor(color, _currentColorID) : data->SetHairGirlColor(color, _currentColorID);
  } else {
    male ? data->SetSkinColor(color, _currentColorID) : data->SetSkinGirlColor(color, _currentColorID);
  }
  engine::Log::Info(ParameterName + " ID " + std::to_string(_currentColorID));
}

void CircleRotation::Update() {
  if (_drag || Rounded(_wheelAngle) == Rounded(_targetRotation.z)) return;
  SetWheelAngle(_wheelAngle + (_targetRotation.z - _wheelAngle) * SettleFraction);
}

void CircleRotation::SelectRandomColor() {
  // Set as if dragging, so Update does not pull the dial back during the spin; KnobEndDrag clears
  // it.
  _drag = true;
  randomRatation.Stop();
  randomRatation = StartSequence(RandomSpin());
}

engine::Sequence CircleRotation::RandomSpin() {
  engine::Random& random = GetWorld().Random();
  const float duration = random.Range(0.5f, 2.0f);
  const float direction = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
  _rotationSpeed = MaxRandomRotationSpeed;
  for (float elapsed = 0; elapsed < duration; elapsed += GetWorld().Time().DeltaTime()) {
    const float dt = GetWorld().Time().DeltaTime();
    // The speed falls evenly to about zero over the duration. From 400 degrees a second over 2 s
    // it loses 200 each second, and the dial turns about 400 degrees.
    _rotationSpeed -= dt * MaxRandomRotationSpeed / duration;
    SetWheelAngle(engine::Mathf::Repeat(_wheelAngle + direction * dt * _rotationSpeed, 360));
    co_await engine::NextFrame{};
  }
  // The spin ends like a drag, so its colour is snapped, saved and reported in the same way.
  KnobEndDrag();
}

}  // namespace padvinder
