// The generated level file reads back, through the game's reader, as the points of the model.

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "grid/grid_movement.h"
#include "grid/grid_trigger.h"
#include "grid/level_container_runtime.h"
#include "level-compiler/level_xml.h"
#include "platform/log.h"

namespace padvinder::level_compiler {
namespace {

// The map holds a teleporter, a jump, a boost, a trigger and a closed door, so each kind of point
// makes the round trip. Points are compared by index: the file must keep their order as well as
// their values.
TEST(LevelXmlTest, ReadsBackAsTheModelsPoints) {
  const LevelModel model =
      Compile(Level("map 0\n|a.j--k\n|S.d.bE\n"
                    "spot a teleporter E\nspot j jump k\nspot k floor\nspot b boost <\nspot d door ID_3\n"));
  engine::LogCapture quiet;
  const auto points = LevelContainerRuntime().LoadCustom(LevelXml::Write(model), true);
  // The loop indexes both lists with the same i, so a difference in length has to stop the test
  // here.
  ASSERT_EQ(points.size(), model.Points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GridPoint& read = *points[i];
    const ModelPoint& written = model.Points[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(read.Position, written.Position);
    EXPECT_EQ(read.PointType, written.Type);
    EXPECT_EQ(read.Enabled, written.Enabled);
    // Reading an empty optional is undefined, so a missing list ends the test before the
    // comparison.
    ASSERT_TRUE(read.NeighbourPosList.has_value());
    EXPECT_EQ(*read.NeighbourPosList, written.Neighbours);
    if (const auto* trigger = dynamic_cast<const GridTrigger*>(&read)) {
      EXPECT_EQ(trigger->IdMask, written.IdMask);
    }
    if (const auto* pad = dynamic_cast<const GridMovement*>(&read)) {
      EXPECT_EQ(pad->LinkedGridPoint, written.Link);
    }
    // The two casts above skip their checks when the reader made a point of the wrong class; these
    // comparisons catch that, in both directions.
    const bool isTrigger = dynamic_cast<const GridTrigger*>(&read) != nullptr;
    const bool isPad = dynamic_cast<const GridMovement*>(&read) != nullptr;
    EXPECT_EQ(isTrigger, written.Type == PointType::trigger);
    EXPECT_EQ(isPad, written.Type == PointType::teleporter || written.Type == PointType::jump ||
                         written.Type == PointType::boost);
  }
  // The closed door's point.
  EXPECT_FALSE(model.PointAt({1, 0, 0})->Enabled);
}

// -0.0f equals 0 as a number, so only the written text can show a stray minus sign.
TEST(LevelXmlTest, NumbersAreShortAndNeverNegativeZero) {
  EXPECT_EQ(LevelXml::Number(-0.0f), "0");
  EXPECT_EQ(LevelXml::Number(0.5f), "0.5");
  EXPECT_EQ(LevelXml::Number(-2.5f), "-2.5");
}

}  // namespace
}  // namespace padvinder::level_compiler
