// padvinder: the game. See README.md for the options.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/app_options.h"
#include "app/autoplay.h"
#include "app/headless_run.h"
#include "app/windowed_run.h"
#include "platform/log.h"

namespace {

class FileSink final : public engine::LogSink {
 public:
  explicit FileSink(const std::filesystem::path& path) : _out(path, std::ios::app) {}
  [[nodiscard]] bool Open() const { return _out.good(); }
  void Write(engine::LogLevel level, std::string_view text) override {
    const char* prefix =
        level == engine::LogLevel::Error ? "error: " : (level == engine::LogLevel::Warning ? "warning: " : "");
    _out << prefix << text << '\n';
    _out.flush();
  }

 private:
  std::ofstream _out;
};

}  // namespace

int main(int argc, char** argv) {
  padvinder::AppOptions options;
  CLI::App app{"Padvinder: a grid puzzle adventure"};
  app.set_version_flag("--version", std::string("padvinder ") + PADVINDER_VERSION);
  app.add_flag("--headless", options.Headless, "Run without a window, at a fixed 1/60 s per frame");
  app.add_option("--level", options.Level, "Start in this scene (e.g. 01_Orion_01) instead of the main menu");
  app.add_option("--frames", options.Frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", options.Seconds, "Stop after this many seconds of game time")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", options.DataDir, "Where the save file and preferences live");
  app.add_option("--content", options.ContentDir, "The content directory (scenes, levels, sounds)");
  app.add_option("--seed", options.Seed, "Seed of the random source");
  app.add_option("--log-file", options.LogFile, "Write the log to this file instead of standard error");
  app.add_flag("--fullscreen", options.Fullscreen, "Fill the screen");
  app.add_option("--width", options.Width, "Window width in pixels")->check(CLI::Range(64, 16384));
  app.add_option("--height", options.Height, "Window height in pixels")->check(CLI::Range(64, 16384));
  app.add_option("--screenshot", options.Screenshot,
                 "Save the last frame as a PNG and exit (frames advance by the headless step)");
  app.add_flag("--stats", options.Stats, "Print start-up time, frame times and memory at the end");
  app.add_option("--dump-state", options.DumpState, "Write the game state as JSON at the end");
  CLI::Option* autoplay =
      app.add_flag("--autoplay", options.Autoplay, "Play the solution of --level and print the result (headless)");
  CLI::Option* autoplayAll = app.add_flag("--autoplay-all", options.AutoplayAll,
                                          "Play every level's solution in build order with one save file (headless)");
  autoplay->needs("--level")->excludes(autoplayAll);
  CLI11_PARSE(app, argc, argv);
  if ((options.Autoplay || options.AutoplayAll) && !options.Headless) {
    std::fprintf(stderr, "--autoplay and --autoplay-all need --headless\n");
    return 1;
  }

  padvinder::ResolveDefaults(options, argv[0]);
  if (!options.LogFile.empty()) {
    auto sink = std::make_unique<FileSink>(options.LogFile);
    if (!sink->Open()) {
      std::fprintf(stderr, "cannot open log file %s\n", options.LogFile.c_str());
      return 1;
    }
    engine::Log::SetSink(std::move(sink));
  }
  if (options.Autoplay || options.AutoplayAll) return padvinder::Autoplay::Run(options);
  return options.Headless ? padvinder::RunHeadless(options) : padvinder::RunWindowed(options);
}
