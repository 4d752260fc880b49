#pragma once
// A component that takes the named signals of a timeline's signal track (timeline_asset.h): the
// timeline player hands each signal, when its time is passed, to every enabled receiver on the
// track's target object, in component order.

#include <string_view>

namespace engine {

class TimelineSignalReceiver {
 public:
  virtual ~TimelineSignalReceiver() = default;

  virtual void OnTimelineSignal(std::string_view name) = 0;
};

}  // namespace engine
