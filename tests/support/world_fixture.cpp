/*
 * Builds the scratch directory and the headless world each test runs in; the world is given that
 * directory's path, so it is dropped before the directory is deleted.
 */
#include "support/world_fixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  do {
    _path = base / ("padvinder-test-" + std::to_string(rd()));
  } while (std::filesystem::exists(_path));
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  // The error_code overload reports a failure without throwing, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  const auto file = _path / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::filesystem::path ProjectContent() {
  if (const char* env = std::getenv("PADVINDER_CONTENT"); env != nullptr && *env != '\0') return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

WorldFixture::WorldFixture() { ResetWorld(); }

WorldFixture::~WorldFixture() { _world.reset(); }

void WorldFixture::ResetWorld() {
  // The old world is gone before the new one is built, so the two never coexist.
  _world.reset();
  _world = std::make_unique<engine::World>(engine::WorldOptions{_content.Path(), {}, 1});
}

void WorldFixture::StepSeconds(double seconds) {
  // Rounding to the nearest frame keeps a quotient such as 11.999 at 12 instead of cutting it to
  // 11.
  const int frames = static_cast<int>(std::lround(seconds / engine::World::HeadlessStep));
  Step(frames);
}

}  // namespace testing_support
