#pragma once
// A plain list of big buttons standing in for a world's area scene until it is built: a button
// per unlocked level of that world and a way back to the main menu. The list follows the saved
// progress.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace engine {
class Transform;
}

namespace padvinder {

class LevelListStandIn final : public engine::Component {
 public:
  struct Entry {
    std::string Label;
    std::string Scene;
  };

  // "Orion", "Kalambi" or "Tisti".
  std::string World;
  // The UI element the buttons are stacked in.
  engine::Transform* ButtonParent = nullptr;

  // What the buttons are, from the saved progress now.
  [[nodiscard]] std::vector<Entry> Entries() const;

  void Fields(engine::FieldVisitor& f) override {
    f("World", World);
    f("ButtonParent", ButtonParent);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AddButton(const Entry& entry, engine::Vector2 position);
};

}  // namespace padvinder
