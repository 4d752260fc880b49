#pragma once
// The menu's reports of the pages a player opens and the choices made ("/spelen",
// "karakter_haarkleur"): written to the log; a page also goes to the analytics wrapper when the
// game has one.

#include <string_view>

namespace padvinder {

class MenuPages {
 public:
  MenuPages() = delete;

  static void Page(std::string_view name);
  static void Choice(std::string_view type, std::string_view value);
};

}  // namespace padvinder
