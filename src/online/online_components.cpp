/*
 * Links the names used in scene files to component types; the text is independent of the class
 * name, so renaming a class must leave its string unchanged.
 */
#include "online/online_components.h"

#include "online/scoreboard.h"
#include "online/web_request_helper.h"
#include "online/zorvan_api.h"
#include "online/zorvan_example.h"
#include "platform/component_registry.h"

namespace padvinder {

void RegisterOnlineComponents(engine::ComponentRegistry& registry) {
  registry.Register<ZorvanExample>("ZorvanExample");
  registry.Register<ZorvanAPI::ZorvanApi>("ZorvanApi");
  registry.Register<WebRequestHelper>("WebRequestHelper");
  registry.Register<Scoreboard>("Scoreboard");
}

}  // namespace padvinder
