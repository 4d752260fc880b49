/*
 * Gives an image target one size in two places: the AR kit's data set, when a tracker is there,
 * and the object's scale.
 */
#include "level/ar_marker.h"

#include "platform/ar_tracker.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

void ResizeMarker(engine::World& world, engine::GameObject& imageTarget, engine::Vector2 size) {
  engine::Transform& node = imageTarget.GetTransform();
  const engine::Vector3 scale = node.LocalScale();
  // The object's scale is the record of the last size given, with size.y kept in its z; an equal
  // one spares the data sets a needless switch off and on.
  if (scale.x == size.x && scale.z == size.y) return;
  engine::ArTracker& tracker = world.Service<engine::ArTracker>();
  if (!tracker.HasTracker()) {
    engine::Log::Warning("[AR] Target " + imageTarget.Name() +
                         ": no object tracker, the scaling is only virtual and no proof that it works on a device");
  } else {
    // A size changes only while its data set is inactive.
    for (engine::ArDataSet* dataSet : tracker.ActiveDataSets()) {
      tracker.DeactivateDataSet(*dataSet);
      bool found = false;
      for (engine::ArImageTarget& target : dataSet->Trackables) {
        if (target.Name != imageTarget.Name()) continue;
        tracker.SetTargetSize(*dataSet, target, size);
        found = true;
      }
      // Runs whether or not the target was found, so a data set without it is active again before
      // the next one is tried.
      tracker.ActivateDataSet(*dataSet);
      if (found) break;
    }
  }
  node.SetLocalScale(engine::Vector3{size.x, 1, size.y});
}

}  // namespace padvinder
