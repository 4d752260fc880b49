#include "online/online_components.h"

#include "online/zorvan_example.h"
#include "platform/component_registry.h"

namespace padvinder {

void RegisterOnlineComponents(engine::ComponentRegistry& registry) {
  registry.Register<ZorvanExample>("ZorvanExample");
}

}  // namespace padvinder
