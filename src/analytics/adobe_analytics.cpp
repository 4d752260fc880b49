/*
 * Turns component callbacks and tracking calls into events of the service "adobe", sent through
 * the world's engine::Analytics service. The first instance to wake claims INSTANCE and lives on
 * across scenes; a later one destroys its object, and the INSTANCE checks in the other callbacks
 * keep it from sending or from clearing the claim. Both tracking calls end in a target request,
 * whose content is stored, shown and logged.
 */
#include "analytics/adobe_analytics.h"

#include "platform/analytics_sink.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace padvinder {

void AdobeAnalytics::Fields(engine::FieldVisitor& f) {
  f("text", text);
  f("UserIdentifier", UserIdentifier);
}

// An empty key leaves the parameter list empty, so "lifecycle_pause" goes out as a bare name; an
// empty value under a real key is still sent.
void AdobeAnalytics::SendSdk(std::string_view name, std::string_view key, std::string_view value) {
  engine::AnalyticsEvent event{"adobe", std::string(name), {}};
  if (!key.empty()) event.Parameters.emplace_back(key, value);
  GetWorld().Service<engine::Analytics>().Send(event);
}

void AdobeAnalytics::Awake() {
  // The application's context goes to the SDK first, also from a second instance.
  SendSdk("set_application");
  if (INSTANCE) {
    GetWorld().Destroy(&GetGameObject());
    return;
  }
  INSTANCE = this;
  GetWorld().DontDestroyOnLoad(GetGameObject());
}

void AdobeAnalytics::OnEnable() {
  if (INSTANCE == this) SendSdk("lifecycle_start", "launch.data", "added");
}

void AdobeAnalytics::Start() {
  if (INSTANCE != this) return;
  SendSdk("set_user_identifier", "user_identifier", UserIdentifier);
  SendSdk("set_debug_logging", "enabled", "true");
}

void AdobeAnalytics::OnDisable() {
  if (INSTANCE == this) SendSdk("lifecycle_pause");
}

void AdobeAnalytics::OnDestroy() {
  if (INSTANCE == this) INSTANCE = nullptr;
}

void AdobeAnalytics::OnApplicationPause(bool paused) {
  if (INSTANCE != this) return;
  // A resume carries no "launch.data" parameter, unlike the start sent from OnEnable.
  SendSdk(paused ? "lifecycle_pause" : "lifecycle_start");
}

void AdobeAnalytics::TrackState(std::string_view stateName, std::string_view stateKey, std::string_view stateValue) {
  engine::Log::Info(std::string(stateName) + " " + std::string(stateKey) + " " + std::string(stateValue));
  GetWorld().Service<engine::Analytics>().Send(
      {"adobe", "track_state", {{"state", std::string(stateName)}, {std::string(stateKey), std::string(stateValue)}}});
  TargetLoadRequest(stateName);
}

void AdobeAnalytics::TrackAction(std::string_view actionName, std::string_view actionKey,
                                 std::string_view actionValue) {
  engine::Log::Info(std::string(actionName) + " " + std::string(actionKey) + " " + std::string(actionValue));
  GetWorld().Service<engine::Analytics>().Send(
      {"adobe",
       "track_action",
       {{"action", std::string(actionName)}, {std::string(actionKey), std::string(actionValue)}}});
  TargetLoadRequest(actionName);
}

void AdobeAnalytics::TargetLoadRequest(std::string_view actionName) {
  // No reply is awaited: TrackState("home", ...) sends the request and at once puts "home" in
  // _targetContent.
  SendSdk("target_load_request", "location", actionName);
  TargetContentReceived(std::string(actionName));
}

void AdobeAnalytics::TargetContentReceived(const std::string& content) {
  // Static, so the content outlives the instance that received it.
  _targetContent = content;
  if (text != nullptr) text->SetText(content);
  engine::Log::Info(content);
}

}  // namespace padvinder
