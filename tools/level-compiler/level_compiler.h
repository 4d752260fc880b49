#pragma once
// The command line of padvinder-level-compile:
//   padvinder-level-compile build SRC.level... --out CONTENT
//       writes Levels/<scene>.xml, Scenes/<scene>.json, Help/<scene>.json,
//       Solutions/<scene>.json and Animation/<scene>.json (the intro camera run) under CONTENT,
//       reading the templates there
//   padvinder-level-compile verify --content CONTENT [SRC.level...]
//       compiles in memory (every CONTENT/LevelSources/*.level when none is named) and lists
//       each generated file that differs from its source
// Both refuse a level that does not validate (level_validator.h). Exit 0 when all is well,
// 1 for findings or differences, 2 for a bad command or a source that does not compile.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace padvinder::level_compiler {

struct CompiledLevel {
  std::string Scene;
  // Relative path under the content directory to the file's text.
  std::map<std::string, std::string> Files;
  std::vector<std::string> Findings;
};

class LevelCompiler {
 public:
  static constexpr int Clean = 0;
  static constexpr int Faults = 1;
  static constexpr int Unusable = 2;

  // `args` without the program name; returns the exit code.
  [[nodiscard]] static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  // Compiles one source against the templates of `content`. Throws SourceError or
  // std::runtime_error on a source that does not compile.
  [[nodiscard]] static CompiledLevel Compile(const std::filesystem::path& source, const std::filesystem::path& content);
};

}  // namespace padvinder::level_compiler
