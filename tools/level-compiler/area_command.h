#pragma once
// The area scenes' part of padvinder-level-compile, run after the levels:
//   build ... --out CONTENT      also writes Scenes/08_AreaSelect_<world>.json for the three
//                                worlds, with the maxima of the level scenes just written
//   verify --content CONTENT ... also lists an area scene that differs from what it would write
//   area-lines                   every line of the area scenes' dialogues with its voice clip:
//                                "CLIP<TAB>SPEAKER<TAB>TEXT" (tools/make-area-voices.sh)
// A dialogue line without its clip is refused.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace padvinder::level_compiler {

class AreaCommand {
 public:
  // The area scenes' files (relative path under `content` to text). Throws std::runtime_error
  // when a level scene, a template or a voice clip is missing.
  [[nodiscard]] static std::map<std::string, std::string> Files(const std::filesystem::path& content);
  // The command line after the levels' part ran (`args` without the program name): the exit
  // code of the area scenes' part (0 for a command it has nothing to add to).
  [[nodiscard]] static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace padvinder::level_compiler
