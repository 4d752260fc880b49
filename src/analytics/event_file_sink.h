#pragma once
// The local record of analytics events: one JSON line per event in a file of the data
// directory, never longer than its limit (the oldest lines go first).

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "platform/analytics_sink.h"

namespace padvinder {

class EventFileSink final : public engine::AnalyticsSink {
 public:
  static constexpr const char* FileName = "analytics-events.jsonl";
  static constexpr std::size_t DefaultMaxBytes = 256u << 10;

  // Keeps the lines already in `file`.
  explicit EventFileSink(std::filesystem::path file, std::size_t maxBytes = DefaultMaxBytes);

  void Send(const engine::AnalyticsEvent& event) override;

 private:
  std::filesystem::path _file;
  std::size_t _maxBytes;
  std::deque<std::string> _lines;
  std::size_t _bytes = 0;
};

}  // namespace padvinder
