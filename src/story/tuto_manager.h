#pragma once
// The hint overlay of the first levels: a hand that moves up and bobs beside an instruction, the
// camera hint ("Swipe om naar deze kant te kijken") or the tap hint. The player input shows it
// when play begins in a level that has a hint template and removes it after the first swipe, and
// the first move; walking into a tutorial trigger removes it too. The instruction sits on a dark
// plate (IndicationPlate, its parent) that keeps it readable on every world's colours: the plate
// carries it, so the plate is what moves, and it fades with the text.

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace padvinder {

class TutoManager final : public engine::Component {
 public:
  // Setup's types.
  static constexpr int TapHint = 1;
  static constexpr int CameraHint = 2;
  static constexpr const char* CameraHintText = "Swipe om naar deze kant te kijken";
  // The hand's rise, and the fades in and out.
  static constexpr float RiseSeconds = 1;
  static constexpr float RiseHeight = 125;
  static constexpr float FadeInSeconds = 0.1f;
  static constexpr float FadeOutSeconds = 0.4f;

  // The overlay created last.
  static inline engine::Ref<TutoManager> INSTANCE;

  // Height of the hand's bobbing, and its frequency (the period is 2 / Frequency seconds).
  float Amplitude = 80;
  float Frequency = 1;
  engine::Ref<engine::ui::Image> HandImage;
  engine::Ref<engine::ui::Text> IndicationText;
  engine::Ref<engine::ui::Image> IndicationPlate;

  void Setup(int type);
  void FadeInClick();
  void FadeOutClick();
  // Fades out and at once in again; the overlay goes 0.4 s later. `targetPos` is not used.
  void MoveCamera(engine::Vector3 targetPos);
  [[nodiscard]] bool Bobbing() const { return _playHandAnim; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Fade(float alpha, float seconds) const;
  // What carries the instruction: its plate, else the text itself.
  [[nodiscard]] engine::ui::RectTransform* IndicationRect() const;
  engine::Sequence WaitAndPlayAnimation(float y);

  engine::Vector3 _offsetPos;
  engine::Vector3 _tempPos;
  bool _playHandAnim = false;
};

}  // namespace padvinder
