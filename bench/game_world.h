#pragma once
// The game's world over the shipped content and a fresh data folder (removed again at the end),
// with the game's components and only errors logged: for the benchmarks that play real scenes.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/world.h"

namespace bench {

// The level named by PADVINDER_BENCH_LEVEL, else `fallback`.
inline std::string LevelToMeasure(const char* fallback) {
  const char* level = std::getenv("PADVINDER_BENCH_LEVEL");
  return level != nullptr ? level : fallback;
}

class GameWorld {
 public:
  // `name` names the data folder in the temporary folder; World is null (the reason in Error)
  // when that folder cannot be made.
  explicit GameWorld(const std::string& name) : _data(std::filesystem::temp_directory_path() / name) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    std::filesystem::remove_all(_data);
    if (!engine::Files::EnsureDirectory(_data, &Error)) return;
    World = std::make_unique<engine::World>(engine::WorldOptions{PADVINDER_CONTENT, _data, 1});
    padvinder::RegisterGameComponents(*World);
  }
  ~GameWorld() {
    World.reset();
    std::filesystem::remove_all(_data);
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  std::unique_ptr<engine::World> World;
  std::string Error;

 private:
  std::filesystem::path _data;
};

}  // namespace bench
