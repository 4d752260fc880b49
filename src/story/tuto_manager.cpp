/*
 * Animates the hint hand and its instruction. Setup places them for the chosen hint and starts a
 * sequence that waits a second, slides both to their resting heights and then sets _playHandAnim.
 * From then on Update bobs the hand around _offsetPos, the place where the slide ended. Fading out
 * also schedules the object's destruction.
 */
#include "story/tuto_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace padvinder {

namespace {

constexpr float TapHintTextHeight = 217;
constexpr float CameraHintTextHeight = 70;
constexpr engine::Vector2 CameraHintHand{-250, 688};
constexpr engine::Vector3 CameraHintHandTurn{180, 0, 90};
constexpr engine::Vector2 CameraHintTextPlace{354, 164};

engine::ui::RectTransform* RectOf(const engine::Component* element) {
  return element != nullptr ? element->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void TutoManager::Fields(engine::FieldVisitor& f) {
  f("Amplitude", Amplitude);
  f("Frequency", Frequency);
  f("HandImage", HandImage);
  f("IndicationText", IndicationText);
  f("IndicationPlate", IndicationPlate);
}

void TutoManager::Awake() { INSTANCE = this; }

void TutoManager::Setup(int type) {
  if (type == TapHint) {
    StartSequence(WaitAndPlayAnimation(TapHintTextHeight));
    return;
  }
  // Any type but TapHint gets the camera hint. The placing below still counts for the slide, which
  // reads its starting positions after its one-second wait.
  StartSequence(WaitAndPlayAnimation(CameraHintTextHeight));
  if (HandImage) {
    if (auto* rect = RectOf(HandImage.Get())) rect->AnchoredPosition = CameraHintHand;
    HandImage->GetTransform().SetLocalRotation(engine::Quaternion::Euler(CameraHintHandTurn));
  }
  if (auto* rect = IndicationRect()) rect->AnchoredPosition = CameraHintTextPlace;
  if (IndicationText) IndicationText->SetText(CameraHintText);
}

engine::Sequence TutoManager::WaitAndPlayAnimation(float y) {
  co_await engine::WaitForSeconds{1};
  engine::ui::RectTransform* hand = RectOf(HandImage.Get());
  engine::ui::RectTransform* text = IndicationRect();
  const engine::Vector2 handFrom = hand != nullptr ? hand->AnchoredPosition : engine::Vector2{};
  const engine::Vector2 textFrom = text != nullptr ? text->AnchoredPosition : engine::Vector2{};
  for (float elapsed = 0; elapsed < RiseSeconds;) {
    // Capped at RiseSeconds so that the last step has t = 1 and lands on the target. The camera
    // hint's hand goes from y 688 to 125 and is at 406.5 when t = 0.5.
    elapsed = std::min(RiseSeconds, elapsed + GetWorld().Time().DeltaTime());
    const float t = elapsed / RiseSeconds;
    if (hand != nullptr) hand->AnchoredPosition = {handFrom.x, handFrom.y + (RiseHeight - handFrom.y) * t};
    if (text != nullptr) text->AnchoredPosition = {textFrom.x, textFrom.y + (y - textFrom.y) * t};
    co_await engine::NextFrame{};
  }
  if (hand != nullptr) _offsetPos = {hand->AnchoredPosition.x, hand->AnchoredPosition.y, 0};
  _playHandAnim = true;
}

void TutoManager::Update() {
  if (!_playHandAnim) return;
  engine::ui::RectTransform* hand = RectOf(HandImage.Get());
  if (hand == nullptr) return;
  const float t = GetWorld().Time().GameTime();
  // Starts from the resting place each frame, so the swings do not add up. With Amplitude 80 and
  // Frequency 1 the offset is +80 at 0.5 s and -80 at 1.5 s.
  _tempPos = _offsetPos;
  _tempPos.y += Amplitude * std::sin(t * std::numbers::pi_v<float> * Frequency);
  hand->AnchoredPosition = {_tempPos.x, _tempPos.y};
}

void TutoManager::Fade(float alpha, float seconds) const {
  if (HandImage) HandImage->CrossFadeAlpha(alpha, seconds, false);
  if (IndicationText) IndicationText->CrossFadeAlpha(alpha, seconds, false);
  if (IndicationPlate) IndicationPlate->CrossFadeAlpha(alpha, seconds, false);
}

engine::ui::RectTransform* TutoManager::IndicationRect() const {
  return IndicationPlate ? RectOf(IndicationPlate.Get()) : RectOf(IndicationText.Get());
}

void TutoManager::FadeInClick() {
  Fade(1, FadeInSeconds);
  _playHandAnim = true;
}

void TutoManager::FadeOutClick() {
  Fade(0, FadeOutSeconds);
  _playHandAnim = false;
  // Delayed by the length of the fade, as destroying the object at once would cut it short.
  GetWorld().Destroy(&GetGameObject(), FadeOutSeconds);
}

void TutoManager::MoveCamera(engine::Vector3 /*targetPos*/) {
  // The fade-in comes second, so _playHandAnim ends up true and the hand keeps bobbing until the
  // scheduled destruction.
  FadeOutClick();
  FadeInClick();
}

}  // namespace padvinder
