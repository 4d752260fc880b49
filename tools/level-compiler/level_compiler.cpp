/*
 * Runs the build and verify commands. The arguments become a list of sources, each source is
 * compiled in memory into paths, texts and findings, and the result is either written under the
 * content directory or compared with the files there. Both commands go through Compile, so they
 * work from the same expected texts. A level with findings is reported and the run goes on, while
 * an exception from Compile ends it and becomes the Unusable exit code in Run.
 */
#include "level-compiler/level_compiler.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "level-compiler/help_file.h"
#include "level-compiler/intro_run.h"
#include "level-compiler/json_layout.h"
#include "level-compiler/level_model_builder.h"
#include "level-compiler/level_scene.h"
#include "level-compiler/level_source.h"
#include "level-compiler/level_validator.h"
#include "level-compiler/level_xml.h"
#include "level-compiler/solution_file.h"
#include "level-compiler/source_error.h"
#include "level-compiler/template_library.h"
#include "platform/files.h"

namespace padvinder::level_compiler {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> AllSources(const fs::path& content) {
  std::vector<fs::path> sources;
  std::error_code ec;
  // With the error code passed in, a missing folder gives an empty list instead of an exception,
  // and Run then reports that there are no sources.
  for (const auto& entry : fs::directory_iterator(content / "LevelSources", ec)) {
    if (entry.path().extension() == ".level") sources.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the report in the same order from run to run.
  std::sort(sources.begin(), sources.end());
  return sources;
}

bool Report(const CompiledLevel& level, std::ostream& out) {
  for (const std::string& finding : level.Findings) out << level.Scene << ": " << finding << "\n";
  return level.Findings.empty();
}

int Build(const std::vector<fs::path>& sources, const fs::path& content, std::ostream& out, std::ostream& err) {
  int code = LevelCompiler::Clean;
  for (const fs::path& source : sources) {
    const CompiledLevel level = LevelCompiler::Compile(source, content);
    if (!Report(level, out)) {
      code = LevelCompiler::Faults;
      // None of this level's files are written, but later levels still are, and the Faults code
      // stays unless something worse ends the run.
      continue;
    }
    for (const auto& [relative, text] : level.Files) {
      std::string error;
      if (!engine::Files::EnsureDirectory((content / relative).parent_path(), &error) ||
          !engine::Files::WriteAtomic(content / relative, text, &error)) {
        err << "padvinder-level-compile: " << relative << ": " << error << "\n";
        // A failed write stops the run; files written before it stay.
        return LevelCompiler::Unusable;
      }
    }
    out << level.Scene << ": written\n";
  }
  return code;
}

int Verify(const std::vector<fs::path>& sources, const fs::path& content, std::ostream& out) {
  int code = LevelCompiler::Clean;
  for (const fs::path& source : sources) {
    const CompiledLevel level = LevelCompiler::Compile(source, content);
    // Findings do not skip the comparison below, so one run shows both.
    if (!Report(level, out)) code = LevelCompiler::Faults;
    for (const auto& [relative, text] : level.Files) {
      const auto present = engine::Files::ReadAll(content / relative);
      if (present && *present == text) continue;
      out << relative << (present ? " differs from " : " is missing for ") << source.filename().string()
          << "; run padvinder-level-compile build\n";
      code = LevelCompiler::Faults;
    }
  }
  return code;
}

}  // namespace

CompiledLevel LevelCompiler::Compile(const fs::path& source, const fs::path& content) {
  std::string error;
  const auto text = engine::Files::ReadBounded(source, LevelSource::MaxBytes, &error);
  if (!text) throw std::runtime_error(error);
  const LevelModel model = LevelModelBuilder::Build(LevelSource::Parse(*text, source.string()));
  // The output paths are built from the scene name, so tying it to the file name keeps two sources
  // in one folder from writing the same files.
  if (model.Scene != source.stem().string()) {
    throw SourceError(source.string(), 1, "scene " + model.Scene + " lives in " + model.Scene + ".level");
  }
  TemplateLibrary templates(content);
  CompiledLevel level;
  level.Scene = model.Scene;
  // The validator gets the same XML text that goes into Files, so it judges what build writes.
  const std::string xml = LevelXml::Write(model);
  level.Files["Levels/" + model.Scene + ".xml"] = xml;
  level.Files["Scenes/" + model.Scene + ".json"] = JsonLayout::Write(LevelScene::Build(model, templates));
  level.Files["Help/" + model.Scene + ".json"] = JsonLayout::Write(HelpFile::Build(model));
  level.Files["Solutions/" + model.Scene + ".json"] = JsonLayout::Write(SolutionFile::Build(model));
  level.Files["Animation/" + model.Scene + ".json"] = JsonLayout::Write(IntroRun(model).Timeline());
  level.Findings = LevelValidator::Findings(model, xml);
  return level;
}

int LevelCompiler::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app("Compiles Padvinder level sources into level files, scenes, help and solutions.",
               "padvinder-level-compile");
  app.require_subcommand(1);
  std::vector<std::string> files;
  std::string content;
  CLI::App* build = app.add_subcommand("build", "Write the generated files of the sources");
  CLI::App* verify = app.add_subcommand("verify", "List generated files that differ from their sources");
  build->add_option("sources", files, "Level sources")->required();
  build->add_option("--out", content, "The content directory")->required();
  verify->add_option("sources", files, "Level sources (default: every one under CONTENT/LevelSources)");
  verify->add_option("--content", content, "The content directory")->required();

  // CLI11 expects a vector of arguments in reverse order and consumes it from the back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, out, err);
    // A request for help also arrives as a ParseError, with code 0, and so counts as Clean.
    return code == 0 ? Clean : Unusable;
  }
  if (!fs::is_directory(content)) {
    err << "padvinder-level-compile: " << content << " is no content folder\n";
    return Unusable;
  }
  std::vector<fs::path> sources(files.begin(), files.end());
  // Only verify can get here without sources, since build requires them.
  if (sources.empty()) sources = AllSources(content);
  if (sources.empty()) {
    err << "padvinder-level-compile: no level sources in " << (fs::path(content) / "LevelSources").string() << "\n";
    return Unusable;
  }
  try {
    return build->parsed() ? Build(sources, content, out, err) : Verify(sources, content, out);
  } catch (const std::exception& e) {
    err << "padvinder-level-compile: " << e.what() << "\n";
    return Unusable;
  }
}

}  // namespace padvinder::level_compiler
