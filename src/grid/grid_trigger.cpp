/*
 * The hook only logs the names of the bits in IdMask.
 */
#include "grid/grid_trigger.h"

#include "platform/log.h"

namespace padvinder {

void GridTrigger::Action() const { engine::Log::Info("Trigger activated : " + ActionableIds::IdName(IdMask)); }

}  // namespace padvinder
