#include "app/online_setup.h"

namespace padvinder {

void SetUpOnline(engine::World& /*world*/, const AppOptions& /*options*/) {}

}  // namespace padvinder
