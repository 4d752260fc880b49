#pragma once
// A level file that cannot be read: names the point element and what is missing or malformed.

#include <stdexcept>

namespace padvinder {

class LevelReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace padvinder
