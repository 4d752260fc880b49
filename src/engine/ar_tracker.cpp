#include "platform/ar_tracker.h"

namespace engine {

ArTracker::ArTracker(World& /*world*/) {}

bool ArTracker::HasTracker() const { return false; }

bool ArTracker::SetTargetSize(std::string_view /*targetName*/, Vector2 /*size*/) { return false; }

}  // namespace engine
