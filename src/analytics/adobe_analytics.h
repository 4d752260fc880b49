#pragma once
// The Adobe Analytics wrapper: the application's lifecycle (starts, pauses, resumes), state and
// action tracking, and target requests. One long-lived instance.

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/object.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace padvinder {

class AdobeAnalytics final : public engine::Component {
 public:
  static inline engine::Ref<AdobeAnalytics> INSTANCE;
  // The last content a target request received.
  static inline std::string _targetContent;

  // Where the target content is shown; may be absent.
  engine::ui::Text* text = nullptr;
  // The same for every installation: no device is ever told apart.
  std::string UserIdentifier = "5e2a9c41b07d3f68a1c4e92b7d05f3a6c8e1b490-staging";

  void Fields(engine::FieldVisitor& f) override;

  void TrackState(std::string_view stateName, std::string_view stateKey, std::string_view stateValue);
  void TrackAction(std::string_view actionName, std::string_view actionKey, std::string_view actionValue);
  // Asks for the content of the location; the answer (here the default content, actionName:
  // no targeting service is reached) is kept, shown and logged.
  void TargetLoadRequest(std::string_view actionName);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SendSdk(std::string_view name, std::string_view key = {}, std::string_view value = {});
  void TargetContentReceived(const std::string& content);
};

}  // namespace padvinder
