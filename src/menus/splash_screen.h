#pragma once
// The parts of the main menu's splash, set in the scene: the jingle, the splash layer and the
// parent of the letterbox bar images. The splash lasts as long as the timeline player on the
// layer plays, or Length seconds when the layer has no timeline.

#include "platform/fields.h"

namespace engine {
class AudioSource;
class Transform;
namespace ui {
class CanvasGroup;
}  // namespace ui
}  // namespace engine

namespace padvinder {

struct SplashScreen {
  engine::AudioSource* ShortTheme = nullptr;
  engine::ui::CanvasGroup* SplashCanvas = nullptr;
  engine::Transform* BlackBars = nullptr;
  float Length = 5;

  void Fields(engine::FieldVisitor& f) {
    f("ShortTheme", ShortTheme);
    f("SplashCanvas", SplashCanvas);
    f("BlackBars", BlackBars);
    f("Length", Length);
  }
};

}  // namespace padvinder

namespace engine {
template <>
struct FieldCodec<padvinder::SplashScreen> : RecordFieldCodec<padvinder::SplashScreen> {};
}  // namespace engine
