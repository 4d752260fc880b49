/*
 * Lays out copies of the trophy models on a ring and lets the player turn it by dragging or by
 * buttons. Start wires the controls and launches BuildRing, which places the copies, marks the
 * owned ones and finally sets _canScroll; until then drags, releases, steps and Update have no
 * effect. Input handlers choose a target angle and a focused model, and Update eases the ring
 * towards that target. _ringAngle, _targetRotation and _selectedTrophy are the state they share.
 */
#include "menus/scroll_trophies.h"

#include <cmath>

#include "menus/circle_rotation.h"
#include "menus/main_menu_manager.h"
#include "menus/menu_trophy.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/material_library.h"
#include "platform/mesh_renderer.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder {

namespace {

constexpr const char* CloneSuffix = "(Clone)";
constexpr std::size_t NamePrefixLength = 9;
constexpr float FullTurn = 360;
// A target of a full turn is kept just short of it, so that the ring does not turn back to 0.
constexpr float AlmostFullTurn = 359.9f;

void SetLook(engine::GameObject& part, engine::Material* look) {
  if (auto* renderer = part.GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(look);
}

void SetFill(engine::ui::Image* gauge, float amount) {
  if (gauge != nullptr) gauge->SetFillAmount(amount);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// Strips the clone suffix first, then the fixed-length prefix: a 14-character name keeps its last
// 5 characters, and one of nine or fewer gives an empty string.
std::string ShownName(std::string name) {
  if (name.ends_with(CloneSuffix)) name.resize(name.size() - std::char_traits<char>::length(CloneSuffix));
  return name.size() > NamePrefixLength ? name.substr(NamePrefixLength) : std::string();
}

}  // namespace

void ScrollTrophies::Fields(engine::FieldVisitor& f) {
  f("Trophies", Trophies);
  f("Radius", Radius);
  f("LockedMat", LockedMat);
  f("UnlockedOrionMat", UnlockedOrionMat);
  f("UnlockedKalambiMat", UnlockedKalambiMat);
  f("UnlockedTistiMat", UnlockedTistiMat);
  f("TrophyName", TrophyName);
  f("TrophyNumberOne", TrophyNumberOne);
  f("TrophyNumberTwo", TrophyNumberTwo);
  f("TrophyMaxNumber", TrophyMaxNumber);
  f("TrophyGaugeOne", TrophyGaugeOne);
  f("TrophyGaugeTwo", TrophyGaugeTwo);
  f("ArtefactName", ArtefactName);
  f("Found", Found);
  f("NotFound", NotFound);
  f("InfoTrophy", InfoTrophy);
  f("DragArea", DragArea);
  f("GoForwardButton", GoForwardButton);
  f("GoBackButton", GoBackButton);
  f("CloseButton", CloseButton);
}

// Recovers the number of stops from the angle between them; rounding is needed because 360 /
// 25.714 is not exactly 14 in floating point.
float ScrollTrophies::SnapTarget(float angle, float snapAngle) {
  return CircleRotation::SnapAngle(angle, static_cast<int>(std::lround(FullTurn / snapAngle)));
}

int ScrollTrophies::SnappedIndex(float targetAngle, float snapAngle, int models) {
  // The target is a multiple of the snap angle: a little over it keeps rounding errors out.
  const int index = static_cast<int>(std::floor(targetAngle / snapAngle + 1e-3f));
  // The double modulo also brings negative indices into range: with 14 models, -1 becomes 13.
  const int wrapped = ((index % models) + models) % models;
  // Models are laid out by rising angle, so turning the ring by k stops brings model count - k to
  // the front. With 14 models a target of 51.43 is stop 2 and selects model 12; a target of 360
  // wraps to stop 0 and selects model 0.
  return wrapped == 0 ? 0 : models - wrapped;
}

std::string ScrollTrophies::FoundText(int found) {
  return found >= 1 && found <= 9 ? "0" + std::to_string(found) : std::to_string(found);
}

void ScrollTrophies::Start() {
  if (DragArea != nullptr) {
    DragArea->OnPress.Subscribe(this, &ScrollTrophies::Press);
    DragArea->OnDrag.Subscribe(this, &ScrollTrophies::Drag);
    DragArea->OnRelease.Subscribe(this, &ScrollTrophies::Release);
  }
  if (GoForwardButton != nullptr) GoForwardButton->OnClick.Subscribe(this, &ScrollTrophies::GoForward);
  if (GoBackButton != nullptr) GoBackButton->OnClick.Subscribe(this, &ScrollTrophies::GoBack);
  if (CloseButton != nullptr) {
    CloseButton->OnClick.Subscribe(
        [] {
          // The manager is looked up at the click, not when subscribing, so it need not exist yet
          // when the room starts.
          if (MainMenuManager::INSTANCE) MainMenuManager::INSTANCE->ClosePage();
        },
        this);
  }
  StartSequence(BuildRing());
}

engine::Transform* ScrollTrophies::Ring() const {
  const auto& children = GetGameObject().Children();
  return children.empty() ? nullptr : &children.front()->GetTransform();
}

engine::Sequence ScrollTrophies::BuildRing() {
  co_await engine::WaitForSeconds(BuildDelay);
  engine::Transform* ring = Ring();
  // Leaving here keeps _canScroll false, so the room stays inert instead of working on a missing
  // ring or dividing by zero models.
  if (ring == nullptr || Trophies.empty()) {
    engine::Log::Error("[Menu] Trophy room '" + GetGameObject().Name() + "' has " +
                       (ring == nullptr ? "no ring (its first child)" : "no models"));
    co_return;
  }
  // ShowOwned adds to the fill it reads back, so both gauges have to start from zero.
  SetFill(TrophyGaugeOne, 0);
  SetFill(TrophyGaugeTwo, 0);
  const int count = static_cast<int>(Trophies.size());
  SetText(TrophyMaxNumber, "/" + std::to_string(count));
  // Place needs this angle, so it is set before the loop; 14 models give 360 / 14, about 25.71
  // degrees.
  _snapAngle = FullTurn / static_cast<float>(count);
  engine::Material* locked = GetWorld().Service<engine::MaterialLibrary>().Get(LockedMat);
  for (int i = 0; i < count; ++i) Place(i, *ring, locked);
  // Has to follow the placing, since it matches owned collectibles against the placed copies, and
  // precede the number texts, which show its count.
  ShowOwned();
  if (!_trophiesList.empty()) Focus(0);
  SetText(TrophyNumberOne, FoundText(_trophyNumber));
  SetText(TrophyNumberTwo, FoundText(_trophyNumber));
  if (!_trophiesList.empty())
    SetText(TrophyName, ArtefactName + ShownName(_trophiesList.front()->GetGameObject().Name()));
  GetTransform().SetLocalEulerAngles(RoomOrientation);
  _canScroll = true;
}

void ScrollTrophies::Place(int index, engine::Transform& ring, engine::Material* locked) {
  engine::GameObject* model = Trophies[static_cast<std::size_t>(index)];
  if (model == nullptr) {
    engine::Log::Warning("[Menu] Trophy room: model " + std::to_string(index) + " is missing; the rest are shown");
    return;
  }
  // Turns a point on the right axis about the up axis by the model's share of the circle. Rest and
  // focus positions use the same angle, so focus moves a model straight outwards: with Radius 100,
  // from 100 to 145.
  auto point = [&](float radius) {
    return engine::Quaternion::AngleAxis(static_cast<float>(index) * _snapAngle, engine::Vector3::up) *
           (engine::Vector3::right * radius);
  };
  engine::GameObject* copy = GetWorld().Instantiate(*model, &ring);
  if (copy == nullptr) return;
  auto* trophy = copy->GetComponent<MenuTrophy>();
  if (trophy == nullptr) trophy = &copy->AddComponent<MenuTrophy>();
  copy->SetActive(true);
  engine::Transform& transform = copy->GetTransform();
  transform.SetLocalPosition(point(static_cast<float>(Radius)));
  transform.SetLocalEulerAngles(ModelOrientation);
  SetLook(*copy, locked);
  for (const auto& child : copy->Children()) SetLook(*child, locked);
  trophy->Locked = true;
  trophy->RestPosition = point(static_cast<float>(Radius));
  trophy->FocusPosition = point(FocusRadius * static_cast<float>(Radius));
  // The scene names the collectible where our IDs leave gaps (levels without a totem).
  if (trophy->ID <= 0) trophy->ID = index + 1;
  // The position in this list is the index that Focus, Step and SnappedIndex work with.
  _trophiesList.push_back(trophy);
}

engine::Material* ScrollTrophies::WorldLook(const std::string& name) {
  engine::MaterialLibrary& library = GetWorld().Service<engine::MaterialLibrary>();
  // The first match wins. A name without a world in it gives null, which ShowWorldLook takes as
  // leave the present material alone.
  if (name.find("Orion") != std::string::npos) return library.Get(UnlockedOrionMat);
  if (name.find("Kalambi") != std::string::npos) return library.Get(UnlockedKalambiMat);
  if (name.find("Tisti") != std::string::npos) return library.Get(UnlockedTistiMat);
  return nullptr;
}

void ScrollTrophies::ShowWorldLook(MenuTrophy& trophy) {
  engine::GameObject& model = trophy.GetGameObject();
  if (engine::Material* look = WorldLook(model.Name())) SetLook(model, look);
  for (const auto& child : model.Children()) {
    if (engine::Material* look = WorldLook(child->Name())) SetLook(*child, look);
  }
  trophy.Locked = false;
  // Only the model's own renderer is set to white; its children just get their world's material.
  if (auto* renderer = model.GetComponent<engine::MeshRenderer>())
    renderer->GetMaterial().SetColor(engine::Color::white);
}

void ScrollTrophies::ShowOwned() {
  const DataManager* data = DataManager::INSTANCE.Get();
  // Without save data every model stays locked and the count stays 0.
  if (data == nullptr) return;
  const float share = 1.0f / static_cast<float>(Trophies.size());
  for (const CollectibleSerializable& owned : data->GetOwnedCollectibles()) {
    for (MenuTrophy* trophy : _trophiesList) {
      // The search goes on after a match, so each model with this ID is unlocked and counted. An
      // owned ID with no model adds nothing. With 14 models each match adds 1/14, so three fill
      // the gauges to about 0.21.
      if (trophy->ID != owned.ID) continue;
      ShowWorldLook(*trophy);
      SetFill(TrophyGaugeOne, (TrophyGaugeOne != nullptr ? TrophyGaugeOne->FillAmount() : 0) + share);
      SetFill(TrophyGaugeTwo, (TrophyGaugeTwo != nullptr ? TrophyGaugeTwo->FillAmount() : 0) + share);
      ++_trophyNumber;
    }
  }
}

void ScrollTrophies::UnlockAll() {
  for (MenuTrophy* trophy : _trophiesList) ShowWorldLook(*trophy);
}

// Holding the area stops Update from pulling the ring back to its target while the finger moves
// it.
void ScrollTrophies::Press(const engine::ui::PointerEvent& /*event*/) { _canDrag = true; }

void ScrollTrophies::Drag(const engine::ui::PointerEvent& /*event*/) {
  if (!_canScroll) return;
  const float moved = GetWorld().Service<engine::Input>().GetAxis(engine::PointerAxis::MouseX);
  // The angle may leave 0 to 360 during a drag; Release brings it back into range.
  SetRingAngle(_ringAngle + DragDegrees * moved);
}

void ScrollTrophies::Release(const engine::ui::PointerEvent& /*event*/) {
  _canDrag = false;
  if (!_canScroll) return;
  // SnapTarget expects 0 to 360. A ring dragged to -30 becomes 330; with 14 models it snaps to 13
  // * 25.71 = 334.29, which selects model 1.
  _ringAngle = engine::Mathf::Repeat(_ringAngle, FullTurn);
  _targetRotation = SnapTarget(_ringAngle, _snapAngle);
  Focus(SnappedIndex(_targetRotation, _snapAngle, static_cast<int>(_trophiesList.size())));
  ShowNameLine();
}

void ScrollTrophies::Focus(int index) {
  if (index < 0 || index >= static_cast<int>(_trophiesList.size())) return;
  // The old model loses focus before the new one gains it, so choosing the same model again leaves
  // it focused.
  if (_currentTrophy != nullptr) _currentTrophy->SetFocused(false);
  _currentTrophy = _trophiesList[static_cast<std::size_t>(index)];
  _currentTrophy->SetFocused(true);
  _selectedTrophy = index;
}

// Reads the model in focus, so Focus has to run first. An index past the end of InfoTrophy shows
// just the found or not-found text.
void ScrollTrophies::ShowNameLine() {
  const auto index = static_cast<std::size_t>(_selectedTrophy);
  const std::string info = index < InfoTrophy.size() ? InfoTrophy[index] : std::string();
  SetText(TrophyName, (_currentTrophy->Locked ? NotFound : Found) + info);
}

void ScrollTrophies::GoForward() { Step(1); }
void ScrollTrophies::GoBack() { Step(-1); }

// The ring turns the short way to the angle that puts the selected model in front.
void ScrollTrophies::Step(int step) {
  if (!_canScroll) return;
  const int count = static_cast<int>(_trophiesList.size());
  // Wraps at both ends: stepping back from model 0 of 14 gives 13, whose front angle is 1 * 25.71.
  const int index = ((_selectedTrophy + step) % count + count) % count;
  const float front = index == 0 ? 0 : static_cast<float>(count - index) * _snapAngle;
  // Adding the signed difference keeps the turn short and may leave the range: forward from angle
  // 0 heads for -25.71, not 334.29.
  _targetRotation = _ringAngle + engine::Mathf::DeltaAngle(_ringAngle, front);
  // _canDrag starts out true, so without this a step made before the first release would not move
  // the ring.
  _canDrag = false;
  Focus(index);
  ShowNameLine();
}

void ScrollTrophies::Update() {
  if (_canDrag || !_canScroll) return;
  const float target = _targetRotation == FullTurn ? AlmostFullTurn : _targetRotation;
  // Each frame covers a tenth of what remains, so the ring slows as it nears: from 0 towards 20 it
  // passes 2, 3.8 and 5.42.
  SetRingAngle(engine::Mathf::LerpUnclamped(_ringAngle, target, SnapFraction));
}

void ScrollTrophies::SetRingAngle(float degrees) {
  // The angle is kept here rather than read back from the transform, so values below 0 or above
  // 360 survive for the easing.
  _ringAngle = degrees;
  if (engine::Transform* ring = Ring()) ring->SetLocalEulerAngles({0, degrees, 0});
}

}  // namespace padvinder
