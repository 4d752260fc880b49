// padvinder: the game. See README.md for the options.

#include <cstdio>
#include <fstream>

#include "app/app_options.h"
#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/windowed_run.h"
#include "platform/log.h"

namespace {

// Flushes after each message, so the lines already written survive if the program later crashes.
// The file is opened for appending and keeps the output of earlier runs.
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
  if (const auto stop = padvinder::ParseCommandLine(argc, argv, options)) return *stop;

  // Must come before LogFile and the run mode are read, so that what it fills in counts for both.
  padvinder::ResolveDefaults(options, argv[0]);
  if (!options.LogFile.empty()) {
    auto sink = std::make_unique<FileSink>(options.LogFile);
    if (!sink->Open()) {
      std::fprintf(stderr, "cannot open log file %s\n", options.LogFile.c_str());
      return 1;
    }
    engine::Log::SetSink(std::move(sink));
  }
  // Autoplay is tested before Headless, so a run with both goes to the autoplayer; Headless then
  // picks the device in PlayDevice::Open.
  if (options.Autoplay || options.AutoplayAll) return padvinder::Autoplay::Run(options);
  return options.Headless ? padvinder::RunHeadless(options) : padvinder::RunWindowed(options);
}
