/*
 * Keeps no state: each call logs one line, and Page looks the analytics instance up afresh, so
 * without one only the forwarding is skipped.
 */
#include "menus/menu_pages.h"

#include <string>

#include "analytics/firebase_events.h"
#include "platform/log.h"

namespace padvinder {

void MenuPages::Page(std::string_view name) {
  engine::Log::Info("[Menu] page " + std::string(name));
  if (FirebaseEvents* analytics = FirebaseEvents::Instance()) analytics->GoToMenu(name);
}

void MenuPages::Choice(std::string_view type, std::string_view value) {
  engine::Log::Info("[Menu] choice " + std::string(type) + " " + std::string(value));
}

}  // namespace padvinder
