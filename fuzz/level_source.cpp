// Level sources are written by hand: any text must compile or be refused with a message naming
// the file and line, and a level that compiles must validate to an end (findings or none).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level-compiler/help_file.h"
#include "level-compiler/level_model_builder.h"
#include "level-compiler/level_source.h"
#include "level-compiler/level_validator.h"
#include "level-compiler/level_xml.h"
#include "level-compiler/solution_file.h"
#include "level-compiler/source_error.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace padvinder::level_compiler;
  if (size > LevelSource::MaxBytes) return 0;
  const engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const LevelModel model = LevelModelBuilder::Build(LevelSource::Parse(text, "fuzz.level"));
    const std::string xml = LevelXml::Write(model);
    (void)HelpFile::Build(model);
    (void)SolutionFile::Build(model);
    (void)LevelValidator::Findings(model, xml);
  } catch (const SourceError& e) {
    if (!std::string_view(e.what()).starts_with("fuzz.level:")) std::abort();  // a refusal names the file
  }
  return 0;
}
