// The levels stand on the half-unit lattice: every join of every level is one plain step of 0.5
// (an agent walks it in 1 / MoveSpeed, 0.22 s) or one stair step of 0.5 along and 0.5 up (longer
// than 0.5, so walked at the diagonal speed, 0.30 s).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "agents/agent.h"
#include "level-compiler/level_model_builder.h"
#include "level-compiler/level_source.h"

namespace padvinder::level_compiler {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;

LevelModel CompileFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return LevelModelBuilder::Build(LevelSource::Parse(text.str(), file.string()));
}

// Seconds an agent with the default parameters takes for a step of this length.
double StepSeconds(float length) {
  const Agent::AgentParameters defaults;
  const double speed = length > 0.5f ? defaults.MoveSpeed * defaults.DiagonalSpeedMultiplier : defaults.MoveSpeed;
  return 1 / speed;
}

TEST(LevelLatticeTest, EveryJoinOfEveryLevelIsAPlainOrAStairStep) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PADVINDER_CONTENT_DIR) / "LevelSources")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".level" ||
        !(name.starts_with("01_") || name.starts_with("02_") || name.starts_with("03_"))) {
      continue;
    }
    ++levels;
    const LevelModel model = CompileFile(entry.path());
    for (const ModelPoint& point : model.Points) {
      EXPECT_EQ(point.Position.x * 2, std::round(point.Position.x * 2)) << name;
      EXPECT_EQ(point.Position.z * 2, std::round(point.Position.z * 2)) << name;
      for (const Vector3 n : point.Neighbours) {
        const Vector3 step = n - point.Position;
        const float along = std::hypot(step.x, step.z);
        EXPECT_FLOAT_EQ(along, 0.5f) << name << ": every join is one lattice step along";
        if (step.y == 0) {
          EXPECT_NEAR(StepSeconds(step.Magnitude()), 0.222, 0.001) << name;
        } else {
          EXPECT_FLOAT_EQ(std::fabs(step.y), 0.5f) << name << ": a stair step climbs half a unit";
          EXPECT_NEAR(StepSeconds(step.Magnitude()), 0.296, 0.001) << name;
        }
      }
    }
  }
  EXPECT_EQ(levels, 18);
}

}  // namespace
}  // namespace padvinder::level_compiler
