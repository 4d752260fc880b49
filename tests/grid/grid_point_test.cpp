/*
 * Pins down the small behaviours of a single grid point: the state it has on creation, the text
 * its diagnostic hooks log, and how point types convert to text and back. Points come from the
 * CreateGridPoint factory and are used alone, with no level or search around them.
 */
#include "grid/grid_point.h"

#include <gtest/gtest.h>

#include "grid/grid_movement.h"
#include "grid/grid_trigger.h"
#include "platform/log.h"

namespace padvinder {
namespace {

using Type = GridPoint::PointTypeName;

TEST(GridPointTest, CreatedEnabledWithoutNeighbourPositions) {
  const auto point = GridPoint::CreateGridPoint<GridTrigger>(Type::trigger, {1, 2, 3});
  EXPECT_EQ(point->Position, engine::Vector3(1, 2, 3));
  EXPECT_EQ(point->PointType, Type::trigger);
  EXPECT_TRUE(point->Enabled);
  EXPECT_FALSE(point->NeighbourPosList.has_value());
  point->GScore = 1.5f;
  point->HScore = 2;
  EXPECT_EQ(point->FScore(), 3.5f);
}

TEST(GridPointTest, DiagnosticHooksLog) {
  engine::LogCapture log;
  auto trigger = GridPoint::CreateGridPoint<GridTrigger>(Type::trigger, {});
  // The log names the bits of the mask in ascending order, joined by a comma and a space.
  trigger->IdMask = ActionableIds::ID::ID_0 | ActionableIds::ID::ID_2;
  trigger->Action();
  auto pad = GridPoint::CreateGridPoint<GridMovement>(Type::jump, {});
  pad->LinkedGridPoint = {3, 0, 0.5f};
  pad->Action();
  pad->Passover();
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"Trigger activated : ID_0, ID_2", "jump to (3.0, 0.0, 0.5)", "teleport"}));
}

TEST(GridPointTest, TypeNamesAndNumbers) {
  EXPECT_EQ(GridPoint::TypeName(Type::teleporter), "teleporter");
  // A value without a name falls back to its number as text.
  EXPECT_EQ(GridPoint::TypeName(static_cast<Type>(9)), "9");
  EXPECT_EQ(GridPoint::ParseType("5"), Type::boost);
  // Surrounding spaces are ignored but case counts, hence the failed parse below.
  EXPECT_EQ(GridPoint::ParseType(" stairs "), Type::stairs);
  EXPECT_FALSE(GridPoint::ParseType("Stairs").has_value());
}

}  // namespace
}  // namespace padvinder
