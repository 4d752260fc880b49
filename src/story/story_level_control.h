#pragma once
// What the dialogue and tutorial panels need of the controller of the running level beyond what
// the characters need: the start-dialogue gate, the music they lower, the drone they bring
// down, and the avatar's camera they point. The game controller is this component; the story
// comes before it, so it knows it only as this.

#include "characters/character_level_control.h"
#include "platform/math.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace padvinder {

class StoryLevelControl : public CharacterLevelControl {
 public:
  // The controller of the running level, or nullptr when there is none (or it is not one of these).
  [[nodiscard]] static StoryLevelControl* Current() {
    return dynamic_cast<StoryLevelControl*>(LevelControl::INSTANCE.Get());
  }

  [[nodiscard]] virtual bool StartDialogueFinished() const = 0;
  // Setting it to the value it has hands control back: how later dialogues end.
  virtual void SetStartDialogueFinished(bool finished) = 0;
  // The level's music source, or nullptr.
  [[nodiscard]] virtual engine::AudioSource* MusicSource() const = 0;
  // The level's drone object once spawned, or nullptr.
  [[nodiscard]] virtual engine::GameObject* LevelDrone() const = 0;
  // Spawns the level's drone if the level has one and it is not there yet.
  virtual void InstanciateDrone() = 0;
  // The avatar's camera looks at `position` (over `time` seconds).
  virtual void PointAtPosition(engine::Vector3 position, float time) = 0;
  // The avatar's camera goes to a locator (-1: back to the avatar).
  virtual void FocusOnLocator(int index, float time) = 0;
};

}  // namespace padvinder
