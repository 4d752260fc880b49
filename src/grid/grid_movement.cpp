/*
 * Both hooks only write to the log: Action the point's type and linked position, Passover a fixed
 * word.
 */
#include "grid/grid_movement.h"

#include "grid/helper.h"
#include "platform/log.h"

namespace padvinder {

void GridMovement::Action() const {
  engine::Log::Info(GridPoint::TypeName(PointType) + " to " + Helper::VectorText(LinkedGridPoint));
}

void GridMovement::Passover() const { engine::Log::Info("teleport"); }

}  // namespace padvinder
