#pragma once
// An analytics event as one line of JSON: {"service", "event", "parameters": {...}, "time"}.

#include <string>

#include "platform/analytics_sink.h"

namespace padvinder {

[[nodiscard]] std::string EventLine(const engine::AnalyticsEvent& event);

}  // namespace padvinder
