#pragma once
// Analytics events posted in batches to a collector address through the transfer layer: a
// batch goes when it holds BatchSize events or BatchSeconds of real time after its first
// event, whichever comes first. A batch that fails is dropped (logged): events are no
// progress to keep.

#include <string>
#include <vector>

#include "platform/analytics_sink.h"

namespace engine {
class World;
}  // namespace engine

namespace padvinder {

class EventCollectorSink final : public engine::AnalyticsSink {
 public:
  static constexpr std::size_t BatchSize = 20;
  static constexpr double BatchSeconds = 10;

  EventCollectorSink(engine::World& world, std::string collector);
  ~EventCollectorSink() override;
  EventCollectorSink(const EventCollectorSink&) = delete;
  EventCollectorSink& operator=(const EventCollectorSink&) = delete;

  void Send(const engine::AnalyticsEvent& event) override;
  // Posts what is waiting now.
  void Flush();

 private:
  engine::World& _world;
  std::string _collector;
  std::vector<std::string> _waiting;
  double _firstAt = 0;
  int _hook = 0;
};

}  // namespace padvinder
