/*
 * Generates the area scenes as JSON text and then either writes them under the content directory
 * or compares them with what is there. Run picks the command; build and verify both get their text
 * from Files, so they agree on what a current scene looks like. Files finishes before the first
 * write, so a missing voice clip or an unusable scene list leaves the existing area scenes
 * untouched. Exceptions end in Run as one line on the error stream and the Unusable code.
 */
#include "level-compiler/area_command.h"

#include <algorithm>
#include <stdexcept>

#include "level-compiler/area_dialogue.h"
#include "level-compiler/area_scene.h"
#include "level-compiler/json_layout.h"
#include "level-compiler/level_compiler.h"
#include "level-compiler/max_scores.h"
#include "level-compiler/template_library.h"
#include "platform/files.h"
#include "platform/json.h"

namespace padvinder::level_compiler {
namespace {

namespace fs = std::filesystem;

// Keeps the order of build.json, because a scene's position in this list becomes the index its
// virtual button stores.
std::vector<std::string> BuildList(const fs::path& content) {
  const auto text = engine::Files::ReadAll(content / "build.json");
  const auto json = text ? engine::ParseJson(*text) : std::nullopt;
  if (!json || !json->contains("scenes") || !(*json)["scenes"].is_array()) {
    throw std::runtime_error((content / "build.json").string() + ": no list of scenes");
  }
  std::vector<std::string> scenes;
  for (const auto& scene : (*json)["scenes"]) {
    if (scene.is_string()) scenes.push_back(scene.get<std::string>());
  }
  return scenes;
}

// Throws at the first line without a clip, so only one missing clip is named per run.
void CheckVoices(const fs::path& content) {
  for (const AreaDialogue::Line& line : AreaDialogue::Lines()) {
    if (!fs::exists(content / (line.Voice + ".ogg"))) {
      throw std::runtime_error("no voice clip " + line.Voice + ".ogg for \"" + line.Text +
                               "\" (run tools/make-area-voices.sh)");
    }
  }
}

// The value after `option` in `args`, or "".
std::string Option(const std::vector<std::string>& args, const std::string& option) {
  const auto at = std::find(args.begin(), args.end(), option);
  return at != args.end() && at + 1 != args.end() ? *(at + 1) : std::string();
}

// Stops at the first failure; files written before it, in the map's order of path, stay written.
int Write(const std::map<std::string, std::string>& files, const fs::path& content, std::ostream& out,
          std::ostream& err) {
  for (const auto& [relative, text] : files) {
    std::string error;
    if (!engine::Files::WriteAtomic(content / relative, text, &error)) {
      err << "padvinder-level-compile: " << relative << ": " << error << "\n";
      return LevelCompiler::Unusable;
    }
    out << relative << ": written\n";
  }
  return LevelCompiler::Clean;
}

// Unlike Write it goes on after a mismatch, so each stale or missing file is listed. The whole
// text is compared, so a change of layout alone also counts.
int Compare(const std::map<std::string, std::string>& files, const fs::path& content, std::ostream& out) {
  int code = LevelCompiler::Clean;
  for (const auto& [relative, text] : files) {
    const auto present = engine::Files::ReadAll(content / relative);
    if (present && *present == text) continue;
    out << relative << (present ? " differs from the levels" : " is missing")
        << "; run padvinder-level-compile build\n";
    code = LevelCompiler::Faults;
  }
  return code;
}

}  // namespace

std::map<std::string, std::string> AreaCommand::Files(const fs::path& content) {
  CheckVoices(content);
  // The maxima come from the level scenes, so a build must have written those first.
  const std::vector<int> maxima = MaxScores::For(AreaScene::Levels(), content);
  const std::vector<std::string> buildList = BuildList(content);
  TemplateLibrary templates(content);
  std::map<std::string, std::string> files;
  for (const char* world : AreaScene::Worlds) {
    files[std::string("Scenes/") + AreaScene::ScenePrefix + world + ".json"] =
        JsonLayout::Write(AreaScene::Build(world, maxima, buildList, templates, content));
  }
  return files;
}

int AreaCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return LevelCompiler::Clean;
  try {
    if (args.front() == "area-lines") {
      // Needs no content directory: the lines come from the compiled-in panels.
      for (const AreaDialogue::Line& line : AreaDialogue::Lines())
        out << line.Voice << "\t" << line.Speaker << "\t" << line.Text << "\n";
      return LevelCompiler::Clean;
    }
    if (args.front() == "build") {
      const fs::path content = Option(args, "--out");
      return Write(Files(content), content, out, err);
    }
    if (args.front() == "verify") {
      const fs::path content = Option(args, "--content");
      return Compare(Files(content), content, out);
    }
  } catch (const std::exception& e) {
    err << "padvinder-level-compile: " << e.what() << "\n";
    return LevelCompiler::Unusable;
  }
  // Any other command has nothing to add here and counts as success.
  return LevelCompiler::Clean;
}

}  // namespace padvinder::level_compiler
