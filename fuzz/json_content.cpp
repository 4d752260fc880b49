// Scenes, templates and the save tool's JSON are edited by hand: any text must load or be
// refused with a message, never abort. The bytes are a scene and a template of a scratch content
// folder (with the engine's own components), then the JSON form of a player record, which must
// write back to text that reads to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/world.h"
#include "progression/player_data_json.h"

namespace {

namespace fs = std::filesystem;

// A content folder of the one scene, removed when the run ends.
class ScratchContent {
 public:
  ScratchContent() : _dir(fs::temp_directory_path() / ("padvinder-fuzz-json-" + std::to_string(::getpid()))) {
    fs::create_directories(_dir / "Scenes");
    fs::create_directories(_dir / "Templates");
    std::ofstream(_dir / "build.json") << R"({"scenes": ["Fuzz"]})";
  }
  ~ScratchContent() {
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;
  [[nodiscard]] const fs::path& Dir() const { return _dir; }

 private:
  fs::path _dir;
};

const fs::path& Content() {
  static const ScratchContent content;
  return content.Dir();
}

void LoadAsContent(std::string_view text) {
  for (const char* file : {"Scenes/Fuzz.json", "Templates/Fuzz.json"}) {
    std::ofstream(Content() / file, std::ios::binary | std::ios::trunc) << text;
  }
  engine::World world({.ContentDir = Content(), .DataDir = {}, .Seed = 1});
  std::string error;
  if (const engine::Json* scene = world.Resources().LoadJson("Scenes/Fuzz", &error)) {
    (void)world.LoadSceneObjects(*scene, "Scenes/Fuzz");
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  if (const engine::ObjectTemplate* objectTemplate = world.Resources().LoadTemplate("Templates/Fuzz")) {
    (void)world.Instantiate(*objectTemplate);
  }
  world.StepFrames(2);
}

void ReadAsPlayerRecord(std::string_view text) {
  const padvinder::PlayerDataJson::Parsed parsed = padvinder::PlayerDataJson::Read(text);
  if (!parsed.Data) {
    if (parsed.Error.empty()) std::abort();
    return;
  }
  const std::string written = padvinder::PlayerDataJson::Write(*parsed.Data);
  const padvinder::PlayerDataJson::Parsed again = padvinder::PlayerDataJson::Read(written);
  if (!again.Data || padvinder::PlayerDataJson::Write(*again.Data) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > engine::Files::MaxContentBytes) return 0;
  const engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadAsContent(text);
  ReadAsPlayerRecord(text);
  return 0;
}
