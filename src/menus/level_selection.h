#pragma once
// One level pad of an area scene. A tap on the pad (a press on its collider, seen through the
// scene's camera) selects it; a tap on the selected pad, when it is unlocked, reports the page,
// marks the first level of Orion as started and loads the level through the manager's exit
// cover, once. The selected pad's arrow glides to it, and the pad's percentage text stands over
// it on the screen.

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {
class Collider;
class Transform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace padvinder {

class LevelSelection final : public engine::Component {
 public:
  // The share of the way the arrow covers each frame towards the selected pad.
  static constexpr float ArrowLerp = 0.2f;
  // Seconds before the text's background fades in, before the text does, and of each fade.
  static constexpr float BackgroundDelay = 2;
  static constexpr float TextDelay = 1;
  static constexpr float FadeTime = 1;
  // The text hangs from this height over the pad's centre (scene units: just below the pad,
  // leaving the space above it to the arrow).
  static constexpr float TextHeight = -0.4f;
  // The page report of a pad: "/spelen/wereld/orion/01".
  static constexpr const char* PagePrefix = "/spelen/wereld/";
  static constexpr const char* FirstLevel = "01_Orion_01";

  // The selected pad of the scene, shared by all pads.
  static inline engine::Ref<LevelSelection> SelectedLevel;

  std::string LevelToLoad;
  bool Unlock = false;
  bool Selected = false;
  engine::Transform* Arrow = nullptr;
  engine::ui::Text* LevelText = nullptr;

  // "0" shows nothing; else the background and then the text ("50%", "100%" in green) fade in.
  void SetText(const std::string& text);
  void LoadLevel(const std::string& levelToLoad);
  // What a tap on the pad does.
  void Touch();

  [[nodiscard]] bool Loading() const { return _clickOnce; }
  // The page report of this pad's level.
  [[nodiscard]] std::string PageName() const;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Sequence ShowText(std::string text);
  void PlaceText() const;
  [[nodiscard]] bool Tapped() const;

  engine::Collider* _collider = nullptr;
  bool _clickOnce = false;
};

}  // namespace padvinder
