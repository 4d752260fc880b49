#pragma once
// A panel group: alpha, interactability and touch blocking for an element and everything below
// it. Nested groups multiply their alpha and both flags must allow, up to a group that ignores
// its parents. A disabled group has no effect.

#include "platform/component.h"
#include "platform/fields.h"

namespace engine::ui {

// What the groups above an object (and on it) allow.
struct GroupState {
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksRaycasts = true;
};

class CanvasGroup : public Component {
 public:
  float Alpha = 1;
  bool Interactable = true;
  // Off, the elements below let touches through to what lies under them.
  bool BlocksRaycasts = true;
  bool IgnoreParentGroups = false;

  void Fields(FieldVisitor& f) override {
    f("Alpha", Alpha);
    f("Interactable", Interactable);
    f("BlocksRaycasts", BlocksRaycasts);
    f("IgnoreParentGroups", IgnoreParentGroups);
  }

  [[nodiscard]] static GroupState Combined(const GameObject& object);
};

}  // namespace engine::ui
