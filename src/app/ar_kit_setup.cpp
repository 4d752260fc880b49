#include "app/ar_kit_setup.h"

namespace padvinder {

void SetUpArKit(engine::World& /*world*/, const AppOptions& /*options*/) {}

}  // namespace padvinder
