/*
 * Queues events as JSON lines and posts them together as one newline-delimited body. Send starts
 * the clock at the first queued event and flushes a full batch, while a hook in the Input phase
 * flushes by age, so a short queue does not wait for more events.
 */
#include "analytics/event_collector_sink.h"

#include "analytics/event_line.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder {

EventCollectorSink::EventCollectorSink(engine::World& world, std::string collector)
    : _world(world), _collector(std::move(collector)) {
  _hook = world.AddFrameHook(engine::FramePhase::Input, [this] {
    if (!_waiting.empty() && _world.Time().RealTimeAsDouble() - _firstAt >= BatchSeconds) Flush();
  });
}

// The hook captures this, so it must not outlive the sink.
EventCollectorSink::~EventCollectorSink() { _world.RemoveFrameHook(_hook); }

void EventCollectorSink::Send(const engine::AnalyticsEvent& event) {
  if (_waiting.empty()) _firstAt = _world.Time().RealTimeAsDouble();
  _waiting.push_back(EventLine(event));
  if (_waiting.size() >= BatchSize) Flush();
}

void EventCollectorSink::Flush() {
  if (_waiting.empty()) return;
  engine::HttpRequest request;
  request.Verb = engine::HttpRequest::Method::Post;
  request.Url = _collector;
  request.ContentType = "application/x-ndjson";
  for (const std::string& line : _waiting) request.Body += line + "\n";
  _waiting.clear();
  // The callback captures nothing of the sink, so a reply may arrive after the sink is gone.
  _world.Service<engine::HttpTransfers>().Start(std::move(request), [](engine::HttpReply reply) {
    if (reply.TransferFailed || reply.Status != 200) {
      engine::Log::Warning("[Analytics] batch not delivered: " +
                           (reply.TransferFailed ? reply.Error : "status " + std::to_string(reply.Status)));
    }
  });
}

}  // namespace padvinder
