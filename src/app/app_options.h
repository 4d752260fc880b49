#pragma once
// What the padvinder command line asks for.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace padvinder {

struct AppOptions {
  bool Headless = false;
  std::string Level;                   // start scene; empty: build index 0
  std::optional<std::int64_t> Frames;  // stop after this many frames
  std::optional<double> Seconds;       // stop after this much simulated time
  std::filesystem::path DataDir;
  std::filesystem::path ContentDir;
  std::uint64_t Seed = 1;
  std::filesystem::path LogFile;

  // The window (ignored headless).
  bool Fullscreen = false;
  int Width = 1280;
  int Height = 720;
  // Saves the last frame as a PNG and exits; frames then advance by the headless step, so the
  // picture shows the state a headless run reaches after the same frames.
  std::filesystem::path Screenshot;
  // Prints start-up time, frame times against an empty frame, and resident memory.
  bool Stats = false;
  // Writes the game state (every object and its fields, particles) as JSON at the end.
  std::filesystem::path DumpState;

  // Plays the solution of --level (or of every level in build order, with one save) through the
  // real input path and prints one result line per level (headless or in the window).
  bool Autoplay = false;
  bool AutoplayAll = false;
  // Debug mode: the in-level menu offers the debug switches (the teleport toggle).
  bool Debug = false;

  // The window asks for an OpenGL ES 3.0 context instead of desktop OpenGL (also when the
  // environment has PADVINDER_GLES=1).
  bool Gles = false;

  // AR: where the camera picture comes from (a V4L2 device, or a video file or image sequence);
  // neither: the AR kit reports itself absent. The camera's intrinsics come from a calibration
  // file, else from a horizontal field of view in degrees.
  std::string ArCamera;
  std::filesystem::path ArVideo;
  std::filesystem::path ArIntrinsics;
  std::optional<double> ArFov;

  // The online settings file (service address, game identity, CA file); empty: the desktop's
  // configuration folder.
  std::filesystem::path Settings;
};

// Fills in what the command line left open: the content next to the program (or the source
// tree's), and the data directory from $XDG_DATA_HOME or ~/.local/share.
void ResolveDefaults(AppOptions& options, const std::filesystem::path& programPath);

}  // namespace padvinder
