/*
 * Declares the options with CLI11, binds each to a field of AppOptions and lets one parse call
 * fill them in. The checks come in three layers: validators look at a single value, needs and
 * excludes tie options to each other while parsing, and one last rule is tested by hand once the
 * parse has succeeded. An option that is not given leaves its field as the caller passed it, so
 * the defaults live in AppOptions.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace padvinder {
namespace {

// A number of seconds or frames: not negative, and neither NaN nor infinite (nor beyond the
// double range, which reads as infinite).
const CLI::Validator FiniteNonNegative(
    [](std::string& text) -> std::string {
      // The validator sees the raw text. Text without a leading number reads as 0 here and passes,
      // so this checks the range only and leaves malformed numbers to CLI11's own conversion.
      const double value = std::strtod(text.c_str(), nullptr);
      // Has to come before the sign test, because NaN < 0 is false and NaN would pass it. "1e999"
      // overflows to infinity and is refused here too.
      if (!std::isfinite(value)) return "not a finite number: " + text;
      if (value < 0) return "negative: " + text;
      return {};
    },
    "FINITE >= 0");

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options) {
  CLI::App app{"Padvinder: a grid puzzle adventure"};
  app.set_version_flag("--version", std::string("padvinder ") + PADVINDER_VERSION);
  app.add_flag("--headless", options.Headless, "Run without a window, at a fixed 1/60 s per frame");
  app.add_option("--level", options.Level, "Start in this scene (e.g. 01_Orion_01) instead of the main menu");
  // Zero is accepted.
  app.add_option("--frames", options.Frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", options.Seconds, "Stop after this many seconds of game time")->check(FiniteNonNegative);
  app.add_option("--data-dir", options.DataDir, "Where the save file and preferences live");
  app.add_option("--content", options.ContentDir, "The content directory (scenes, levels, sounds)");
  app.add_option("--seed", options.Seed, "Seed of the random source");
  app.add_option("--log-file", options.LogFile, "Write the log to this file instead of standard error");
  app.add_flag("--fullscreen", options.Fullscreen, "Fill the screen");
  // Both bounds are inclusive: 64 and 16384 pass, 63 is refused.
  app.add_option("--width", options.Width, "Window width in pixels")->check(CLI::Range(64, 16384));
  app.add_option("--height", options.Height, "Window height in pixels")->check(CLI::Range(64, 16384));
  app.add_option("--screenshot", options.Screenshot,
                 "Save the last frame as a PNG and exit (frames advance by the headless step; needs the window)");
  app.add_flag("--stats", options.Stats, "Print start-up time, frame times and memory at the end");
  app.add_option("--dump-state", options.DumpState, "Write the game state as JSON at the end");
  CLI::Option* autoplay =
      app.add_flag("--autoplay", options.Autoplay, "Play the solution of --level by tapping, and print the result");
  CLI::Option* autoplayAll = app.add_flag(
      "--autoplay-all", options.AutoplayAll,
      "Play the game from the main menu through every level's solution in build order, with one save file");
  // --autoplay without --level is a parse error, as is giving both autoplay flags. --autoplay-all
  // does not need --level.
  autoplay->needs("--level")->excludes(autoplayAll);
  app.add_flag("--debug", options.Debug, "Debug mode: the in-level menu offers the debug teleport");
  app.add_flag("--gles", options.Gles, "Draw through OpenGL ES 3.0 (also PADVINDER_GLES=1)");
  CLI::Option* arCamera = app.add_option("--ar-camera", options.ArCamera, "AR: the camera device (e.g. /dev/video0)");
  CLI::Option* arVideo =
      app.add_option("--ar-video", options.ArVideo, "AR: a video file or image sequence as the camera picture");
  arCamera->excludes(arVideo);
  app.add_option("--ar-intrinsics", options.ArIntrinsics, "AR: the camera's calibration file");
  app.add_option("--ar-fov", options.ArFov,
                 "AR: the camera's horizontal field of view in degrees, without a calibration")
      ->check(CLI::Range(1.0, 179.0));
  app.add_option("--settings", options.Settings, "The online settings file (default: in the desktop's config folder)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here as exceptions too. CLI11's exit prints the text that
    // belongs to the exception and returns 0 for those two, nonzero for a real error.
    return app.exit(e);
  }
  // Tested after the parse because it depends on the final values of two fields. An empty
  // Screenshot means no picture was asked for.
  if (options.Headless && !options.Screenshot.empty()) {
    std::fprintf(stderr,
                 "--screenshot saves the window's picture, and --headless has none: run it without --headless, "
                 "under xvfb-run where there is no display\n");
    return 1;
  }
  return std::nullopt;
}

}  // namespace padvinder
