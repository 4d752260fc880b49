#pragma once
// The login reply. Only `session_id` is used.

#include <string>
#include <string_view>

namespace padvinder {

struct LoginInformation {
  bool succes = false;
  std::string session_id;

  // The reply body read by member name; a body that is no JSON object reads as the defaults.
  [[nodiscard]] static LoginInformation Read(std::string_view body);
};

}  // namespace padvinder
