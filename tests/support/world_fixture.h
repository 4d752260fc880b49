#pragma once
// A headless world for tests: stepped at 1/60 s, content from a temporary directory the test
// fills (or the project's content), preferences in memory, the log captured.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/world.h"

namespace testing_support {

// A scratch directory removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
  // Writes `text` to Path()/relative, creating folders.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path _path;
};

// The project's content directory (set by the test runner, or found from the source tree).
std::filesystem::path ProjectContent();

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture();
  ~WorldFixture() override;

  engine::World& World() { return *_world; }
  // Rebuilds the world over the files written to Content() so far.
  void ResetWorld();
  void Step(int frames = 1) { _world->StepFrames(frames); }
  // Steps until `seconds` of game time (at 1/60 s per frame) have passed.
  void StepSeconds(double seconds);
  const TempDir& Content() const { return _content; }

  engine::LogCapture Log;

 private:
  TempDir _content;
  std::unique_ptr<engine::World> _world;
};

}  // namespace testing_support
