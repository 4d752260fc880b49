#pragma once
// The online account service as the game sees it, for the whole run: whether someone is logged
// in, posting the total score, and the debug mode of the whole process (which shows testing
// switches, such as the in-level teleport, to a developer). This build has no login yet: nobody
// is ever logged in, so nothing is sent and no answer comes.

#include "platform/component.h"
#include "platform/object.h"

namespace padvinder {

class ZorvanExample final : public engine::Component {
 public:
  // The live instance for the whole run; a second one removes itself.
  static inline engine::Ref<ZorvanExample> INSTANCE;

  // The last post was answered, or failed.
  bool ScoreSaved = false;
  bool ScoreError = false;

  // Process-wide, off until switched on (the program's --debug flag); switching it on logs
  // "DEBUG MODE ON".
  static void SetDebugMode(bool on);
  [[nodiscard]] static bool DebugMode() { return _debugMode; }

  [[nodiscard]] bool IsLogged() const { return false; }
  // Posts the total score when someone is logged in; otherwise nothing.
  void AddScore(int score);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline bool _debugMode = false;
};

}  // namespace padvinder
