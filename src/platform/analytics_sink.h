#pragma once
// Analytics events as the game reports them, and where they go: the sinks a program installs
// (a bounded local file, a collector address). Without a sink an event goes nowhere. No
// device or advertising identifier is ever part of an event.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

struct AnalyticsEvent {
  // The service the game addressed ("firebase", "adobe") and the event's name.
  std::string Service;
  std::string Name;
  // Parameters in order, values as text.
  std::vector<std::pair<std::string, std::string>> Parameters;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Send(const AnalyticsEvent& event) = 0;
};

// A world's analytics sinks. A service of the world.
class Analytics {
 public:
  explicit Analytics(World& /*world*/) {}

  void AddSink(std::unique_ptr<AnalyticsSink> sink) { _sinks.push_back(std::move(sink)); }
  void Send(const AnalyticsEvent& event) {
    for (const auto& sink : _sinks) sink->Send(event);
  }

 private:
  std::vector<std::unique_ptr<AnalyticsSink>> _sinks;
};

}  // namespace engine
