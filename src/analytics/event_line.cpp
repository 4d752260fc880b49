#include "analytics/event_line.h"

#include <ctime>

#include "platform/json.h"

namespace padvinder {

std::string EventLine(const engine::AnalyticsEvent& event) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const auto& [name, value] : event.Parameters) parameters[name] = value;
  const nlohmann::ordered_json line = {{"service", event.Service},
                                       {"event", event.Name},
                                       {"parameters", parameters},
                                       {"time", static_cast<long long>(std::time(nullptr))}};
  // Text that is no valid UTF-8 is replaced rather than refused: an event is never lost to it.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace padvinder
