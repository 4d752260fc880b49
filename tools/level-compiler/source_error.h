#pragma once
// A level source that cannot be compiled: the message names the file and line.

#include <stdexcept>
#include <string>

namespace padvinder::level_compiler {

class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

}  // namespace padvinder::level_compiler
