#include "online/zorvan_example.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder {

void ZorvanExample::SetDebugMode(bool on) {
  _debugMode = on;
  if (on) engine::Log::Info("DEBUG MODE ON");
}

void ZorvanExample::Awake() {
  if (INSTANCE && INSTANCE != this) {
    GetWorld().Destroy(&GetGameObject());
    return;
  }
  INSTANCE = this;
  GetWorld().DontDestroyOnLoad(GetGameObject());
}

void ZorvanExample::OnDestroy() {
  if (INSTANCE == this) INSTANCE = nullptr;
}

// Nobody can be logged in yet: there is no one to post for.
void ZorvanExample::AddScore(int /*score*/) {}

}  // namespace padvinder
