#pragma once
// Tells the player, for a few seconds, that a level could not start: the world stays in the scene
// that was running (World::SceneLoadFailed) and this shows a short Dutch line over it. It lives
// on an object kept across scene loads, made once at start-up.

#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/sequence.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace padvinder {

class LoadFailureNotice : public engine::Component {
 public:
  static constexpr const char* Message = "Dit level kan nu niet starten.";
  static constexpr double ShowSeconds = 4;  // real time: a paused game shows it too

  // The notice's canvas and text on a new object kept across loads, hidden until a load fails.
  static LoadFailureNotice& Create(engine::World& world);

  [[nodiscard]] bool Showing() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadFailed(const std::string& scene, const std::string& why);
  engine::Sequence HideLater();

  engine::GameObject* _panel = nullptr;  // the backing and the text, active while shown
  engine::EventHandlerId _subscription{};
  engine::SequenceHandle _hiding;
};

}  // namespace padvinder
