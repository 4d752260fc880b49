#pragma once
// A component that writes every hook it receives into a shared journal, for order tests.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/world.h"

namespace engine_test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  static inline Journal* Out = nullptr;
  std::string Label = "r";
  engine::GameObject* Other = nullptr;

  void Fields(engine::FieldVisitor& f) override {
    f("Label", Label);
    f("Other", Other);
  }

 protected:
  void Note(const std::string& hook) {
    if (Out != nullptr) Out->push_back(Label + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Sets the journal for one test and clears it afterwards.
struct JournalScope {
  Journal Lines;
  JournalScope() { Recorder::Out = &Lines; }
  ~JournalScope() { Recorder::Out = nullptr; }
  JournalScope(const JournalScope&) = delete;
  JournalScope& operator=(const JournalScope&) = delete;
};

}  // namespace engine_test
