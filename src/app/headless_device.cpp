/*
 * Advances the world by one fixed step per frame, whatever the real clock says.
 */
#include "app/headless_device.h"

namespace padvinder {

bool HeadlessDevice::Frame() {
  _world->Step(engine::World::HeadlessStep);
  // There is no window to close, so the run is never ended from here.
  return true;
}

}  // namespace padvinder
