#pragma once
// Starts a level's intro camera run: once its wait is over (the start dialogue's end, or a
// dialogue panel's signal, then TimeBeforeStart seconds) the dolly cart on its own object, and
// the one the virtual camera rides, may start. The game controller's intro reads its settings.

#include "platform/component.h"
#include "platform/sequence.h"

namespace engine {
class VirtualCamera;
}  // namespace engine

namespace padvinder {

class DollyCartSetter final : public engine::Component {
 public:
  // The run waits for the end of the start dialogue (this wins over DialogueTrigger).
  bool WaitDialogueEnd = false;
  // The run waits for a dialogue panel to give the signal (StartCine).
  bool DialogueTrigger = false;
  // Seconds after the wait.
  float TimeBeforeStart = 0;
  // Seconds the camera run lasts.
  float CinematiqueDuration = 0;
  engine::VirtualCamera* VirtualCamera = nullptr;

  [[nodiscard]] bool StartCine() const { return _startCine; }
  void SetStartCine(bool start) { _startCine = start; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Sequence DollyStart();

  bool _startCine = false;
};

}  // namespace padvinder
