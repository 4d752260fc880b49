/*
 * Enters five components of the trophy room and info screen in the given registry, each under a
 * string equal to its class name, which ties scene data to these classes.
 */
#include "menus/trophy_info_components.h"

#include "menus/info_menu_manager.h"
#include "menus/menu_trophy.h"
#include "menus/scroll_trophies.h"
#include "menus/web_view.h"
#include "menus/zorvan_info.h"
#include "platform/component_registry.h"

namespace padvinder {

void RegisterTrophyInfoComponents(engine::ComponentRegistry& registry) {
  registry.Register<ScrollTrophies>("ScrollTrophies");
  registry.Register<MenuTrophy>("MenuTrophy");
  registry.Register<InfoMenuManager>("InfoMenuManager");
  registry.Register<ZorvanInfo>("ZorvanInfo");
  registry.Register<WebView>("WebView");
}

}  // namespace padvinder
