/*
 * Reads level XML held in strings and checks the points that come out, or the exact message when
 * reading fails. The fixture wraps point elements in the level envelope, loads them through a
 * fresh runtime and captures the log. Elements come in two shapes: a long form with flag and mask
 * on the info child, and a short form where child two carries the special property as well as the
 * neighbours. Children and attributes are addressed by index, which is why the fault messages
 * speak of numbers rather than names.
 */
#include "grid/level_container_runtime.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "grid/grid_movement.h"
#include "grid/grid_trigger.h"
#include "grid/grid_walkable.h"
#include "grid/level_read_error.h"
#include "platform/log.h"

namespace padvinder {
namespace {

using engine::Vector3;
using ID = ActionableIds::ID;
using Type = GridPoint::PointTypeName;
using Points = std::vector<std::unique_ptr<GridPoint>>;

std::string Level(const std::string& points) { return "<Level><Points>" + points + "</Points></Level>"; }

class LoadCustomTest : public ::testing::Test {
 protected:
  // Points are returned unlinked: the tests look at the neighbour positions as read, before
  // anything turns them into pointers.
  Points Load(const std::string& points, bool neighbours = true) {
    return LevelContainerRuntime().LoadCustom(Level(points), neighbours);
  }
  engine::LogCapture Log;
};

// With no class attribute the result is the base type, and it stays enabled although its info says
// False. Its neighbour list is unset, which differs from empty: the positions in the N child are
// not taken over.
TEST_F(LoadCustomTest, ElementWithoutAttributesIsAnEnabledPlainPoint) {
  const Points points =
      Load(R"(<P><I t="trigger" e="False" m="ID_1"/><Q x="1" y="0" z="2"/><N><V x="0" y="0" z="0"/></N></P>)");
  ASSERT_EQ(points.size(), 1u);
  const GridPoint& p = *points[0];
  // The typeid comparison demands the exact dynamic type; a dynamic_cast would also accept a
  // derived class.
  EXPECT_EQ(typeid(p), typeid(GridPoint));
  EXPECT_TRUE(p.Enabled);
  EXPECT_EQ(p.PointType, Type::trigger);
  EXPECT_FALSE(p.NeighbourPosList.has_value());
  EXPECT_EQ(Log.Texts(), std::vector<std::string>{"[Main-RUNTIME] ~~~~ LOAD "});
}

// GridLever has no type of its own here and also becomes a GridTrigger. The flag " true " shows
// that spaces and case don't matter for it, unlike the type name, where case does.
TEST_F(LoadCustomTest, LongFormTriggerTakesFlagAndMaskFromInfo) {
  const Points points = Load(
      R"(<P c="GridTrigger"><I t="trigger" e="False" m="ID_3"/><Q x="0" y="0" z="0"/><N><V x="1" y="0" z="0"/></N></P>)"
      R"(<P c="GridLever"><I t="trigger" e=" true " m="ID_3"/><Q x="1" y="0" z="0"/><N/></P>)");
  ASSERT_EQ(points.size(), 2u);
  const auto* trigger = dynamic_cast<const GridTrigger*>(points[0].get());
  ASSERT_NE(trigger, nullptr);
  EXPECT_FALSE(trigger->Enabled);
  EXPECT_EQ(trigger->IdMask, ID::ID_3);
  EXPECT_EQ(*trigger->NeighbourPosList, std::vector<Vector3>{Vector3(1, 0, 0)});
  const auto* lever = dynamic_cast<const GridTrigger*>(points[1].get());
  ASSERT_NE(lever, nullptr);
  EXPECT_TRUE(lever->Enabled);
  EXPECT_EQ(lever->IdMask, ID::ID_3);
}

// Info has a single attribute, so the mask comes from child two and there is no place for a flag.
// ID_0 and ID_2 combine to 1 + 4 = 5.
TEST_F(LoadCustomTest, ShortFormTriggerIsAlwaysEnabled) {
  const Points points = Load(
      R"(<P c="GridTrigger"><I t="trigger"/><Q x="0" y="0" z="0"/><N m="ID_0,ID_2"><V x="1" y="0" z="0"/></N></P>)");
  const auto& trigger = dynamic_cast<const GridTrigger&>(*points.at(0));
  EXPECT_TRUE(trigger.Enabled);
  EXPECT_EQ(static_cast<int>(trigger.IdMask), 5);
  EXPECT_EQ(trigger.NeighbourPosList->size(), 1u);
}

// An empty type text reads as walkable. The N child does double duty: its attribute is the enabled
// flag and its children are the neighbours.
TEST_F(LoadCustomTest, ShortFormFlagAndNeighboursShareChildTwo) {
  const Points points = Load(
      R"(<P c="GridWalkable"><I t=""/><Q x="0" y="0.5" z="0"/><N e="False"><V x="1" y="0" z="0"/><V x="0" y="1" z="-0.5"/></N></P>)");
  const GridPoint& p = *points.at(0);
  EXPECT_EQ(typeid(p), typeid(GridWalkable));
  EXPECT_EQ(p.PointType, Type::walkable);
  EXPECT_FALSE(p.Enabled);
  EXPECT_EQ(p.Position, Vector3(0, 0.5f, 0));
  EXPECT_EQ(*p.NeighbourPosList, (std::vector<Vector3>{{1, 0, 0}, {0, 1, -0.5f}}));
}

// The link takes child index 2, which pushes the neighbours to index 3. With three children the
// list is present but empty. The second element also gives its type as the number 4, which is
// jump.
TEST_F(LoadCustomTest, MovementReadsItsLinkAndOnlyAFourthChildAsNeighbours) {
  const Points points = Load(
      R"(<P c="GridMovement"><I t="jump" e="True" m="0"/><Q x="0" y="0" z="0"/><L x="3" y="0" z="0"/></P>)"
      R"(<P c="GridMovement"><I t="4" e="True" m="0"/><Q x="1" y="0" z="0"/><L x="3" y="1" z="0"/><N><V x="0" y="0" z="0"/></N></P>)");
  const auto& three = dynamic_cast<const GridMovement&>(*points.at(0));
  EXPECT_EQ(three.LinkedGridPoint, Vector3(3, 0, 0));
  EXPECT_TRUE(three.NeighbourPosList->empty());
  const auto& four = dynamic_cast<const GridMovement&>(*points.at(1));
  EXPECT_EQ(four.PointType, Type::jump);
  EXPECT_EQ(four.LinkedGridPoint, Vector3(3, 1, 0));
  EXPECT_EQ(*four.NeighbourPosList, std::vector<Vector3>{Vector3(0, 0, 0)});
}

// Turning neighbours off still leaves a list in place, so these points remain distinct from the
// plain point, whose list is unset.
TEST_F(LoadCustomTest, WithoutNeighboursEveryListStaysEmpty) {
  const Points points = Load(
      R"(<P c="GridWalkable"><I t="stairs" e="True" m="0"/><Q x="0" y="0" z="0"/><N><V x="1" y="0" z="0"/></N></P>)"
      R"(<P c="GridMovement"><I t="boost" e="True" m="0"/><Q x="1" y="0" z="0"/><L x="2" y="0" z="0"/><N><V x="0" y="0" z="0"/></N></P>)",
      false);
  ASSERT_EQ(points.size(), 2u);
  for (const auto& p : points) {
    ASSERT_TRUE(p->NeighbourPosList.has_value());
    EXPECT_TRUE(p->NeighbourPosList->empty());
  }
}

TEST_F(LoadCustomTest, UnknownClassesAreSkippedSilently) {
  const Points points = Load(R"(<P c="GridDoor"><I t="walkable" e="True" m="0"/><Q x="0" y="0" z="0"/><N/></P>)"
                             R"(<P c="GridWalkable"><I t="walkable" e="True" m="0"/><Q x="1" y="0" z="0"/><N/></P>)");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]->Position, Vector3(1, 0, 0));
  // The single line is the load message, so the skipped element left no trace in the log.
  EXPECT_EQ(Log.Lines().size(), 1u);
}

// The reader doesn't merge points by position, even when their types differ.
TEST_F(LoadCustomTest, DuplicatePositionsAllStay) {
  const Points points = Load(R"(<P c="GridWalkable"><I t="walkable" e="True" m="0"/><Q x="0" y="0" z="0"/><N/></P>)"
                             R"(<P c="GridWalkable"><I t="stairs" e="True" m="0"/><Q x="0" y="0" z="0"/><N/></P>)");
  EXPECT_EQ(points.size(), 2u);
}

TEST_F(LoadCustomTest, NumbersReadAsTheNearestFloat) {
  // Random decimals of every length, each read as the general parser reads it.
  std::mt19937 random(7);
  // Covers signs, bare points, exponents and padding, plus values a float can't hold exactly:
  // 16777217 is 2^24 + 1 and reads as 16777216.
  std::vector<std::string> texts{"0",       "-0",       "1.",        ".5",         "+2.5",
                                 " 3 ",     "1e3",      "-1.5E-2",   "0.30000001", "16777217",
                                 "9999999", "99999999", "0.1234567", "123456.78",  "3.4028234e38"};
  for (int i = 0; i < 600; ++i) {
    std::string digits = std::to_string(std::uniform_int_distribution<std::uint32_t>(0, 99999999)(random));
    // Cuts the number to a random prefix, so all lengths from one digit up occur.
    digits.resize(std::uniform_int_distribution<std::size_t>(1, digits.size())(random));
    // A position equal to the length means no decimal point, and position 0 gives texts such as
    // ".5".
    const auto point = std::uniform_int_distribution<std::size_t>(0, digits.size())(random);
    if (point < digits.size()) digits.insert(point, ".");
    texts.push_back((i % 3 == 0 ? "-" : "") + digits);
  }
  std::string xml;
  for (const std::string& t : texts) {
    xml += R"(<P c="GridWalkable"><I t="walkable" e="True" m="0"/><Q x=")" + t + R"(" y="0" z="0"/><N/></P>)";
  }
  const Points points = Load(xml);
  ASSERT_EQ(points.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string_view text = texts[i];
    while (text.front() == ' ') text.remove_prefix(1);
    // std::from_chars rejects a leading plus and leading spaces, so both are removed first. A
    // trailing space needs no care, since parsing stops there.
    if (text.front() == '+') text.remove_prefix(1);
    float expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    // Comparing bits makes the match exact and tells -0 from 0, which a float comparison would
    // treat as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(points[i]->Position.x), std::bit_cast<std::uint32_t>(expected)) << texts[i];
  }
}

// Name becomes part of the test's name, so it must be unique and made of letters and digits.
struct FaultCase {
  const char* Name;
  std::string Xml;
  const char* Message;
};

class LoadCustomFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LoadCustomFaultTest, AbortsNamingTheElementAndTheFault) {
  engine::LogCapture log;
  try {
    (void)LevelContainerRuntime().LoadCustom(GetParam().Xml, true);
    // Reached when the load throws nothing. Another exception type isn't caught here and fails the
    // test through the framework.
    FAIL() << "read succeeded";
  } catch (const LevelReadError& e) {
    // The whole message is compared, so changing its wording in the reader means changing the
    // table below.
    EXPECT_EQ(std::string(e.what()), GetParam().Message);
  }
}

// A valid long-form element. Placed ahead of a faulty one, it makes the expected element index 1
// and so proves that the count is right.
const std::string Good = R"(<P c="GridWalkable"><I t="walkable" e="True" m="0"/><Q x="0" y="0" z="0"/><N/></P>)";

// Several cases fix the order of reading and counting. A comment counts as a point element, and a
// declaration ahead of the root hides the point container. An info child with two attributes
// already counts as long form, so a trigger then lacks attribute 2. The position is read before an
// unknown class is skipped, so such an element can still abort the load.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadCustomFaultTest,
    ::testing::Values(
        FaultCase{"NotXml", "<Level><Points>", "not well-formed XML: Start-end tags mismatch at byte 14"},
        FaultCase{"Empty", "", "not well-formed XML: No document element found at byte 0"},
        FaultCase{"NoContainer", "<Level/>", "no point container in the root element"},
        FaultCase{"DeclarationFirst", "<?xml version=\"1.0\"?>" + Level(Good),
                  "no point container in the root element"},
        FaultCase{"CommentCounts", Level(Good + "<!-- door -->"), "point element 1: no child node 0 (info)"},
        FaultCase{"NoInfoAttribute", Level(R"(<P c="GridWalkable"><I/><Q x="0" y="0" z="0"/><N/></P>)"),
                  "point element 0: child node 0 (info) has no attribute 0"},
        FaultCase{"TypeCase", Level(R"(<P c="GridWalkable"><I t="Walkable"/><Q x="0" y="0" z="0"/><N/></P>)"),
                  "point element 0: child node 0 (info) point type \"Walkable\" does not parse"},
        FaultCase{"NoPosition", Level(R"(<P c="GridWalkable"><I t="walkable"/></P>)"),
                  "point element 0: no child node 1 (position)"},
        FaultCase{"ShortCoordinate", Level(R"(<P c="GridWalkable"><I t="walkable"/><Q x="0" y="0"/><N/></P>)"),
                  "point element 0: child node 1 (position) has no attribute 2"},
        FaultCase{"CommaDecimal", Level(R"(<P c="GridWalkable"><I t="walkable"/><Q x="1,5" y="0" z="0"/><N/></P>)"),
                  "point element 0: child node 1 (position) attribute 0 \"1,5\" is not a number"},
        FaultCase{"NotFinite", Level(R"(<P c="GridWalkable"><I t="walkable"/><Q x="0" y="inf" z="0"/><N/></P>)"),
                  "point element 0: child node 1 (position) attribute 1 \"inf\" is not a number"},
        FaultCase{"LongFormFlag",
                  Level(R"(<P c="GridWalkable"><I t="walkable" e="yes" m="0"/><Q x="0" y="0" z="0"/><N/></P>)"),
                  "point element 0: child node 0 (info) enabled flag \"yes\" is not True or False"},
        FaultCase{"ShortFormWithoutChildTwo",
                  Level(R"(<P c="GridWalkable"><I t="walkable"/><Q x="0" y="0" z="0"/></P>)"),
                  "point element 0: no child node 2 (special property)"},
        FaultCase{"ShortFormChildTwoBare", Level(R"(<P><I t="walkable"/><Q x="0" y="0" z="0"/><N/></P>)"),
                  "point element 0: child node 2 (special property) has no attribute 0"},
        FaultCase{"LongTriggerWithoutMask",
                  Level(R"(<P c="GridTrigger"><I t="trigger" e="True"/><Q x="0" y="0" z="0"/><N/></P>)"),
                  "point element 0: child node 0 (info) has no attribute 2"},
        FaultCase{"UnknownIdentifier",
                  Level(R"(<P c="GridTrigger"><I t="trigger" e="True" m="ID_99"/><Q x="0" y="0" z="0"/><N/></P>)"),
                  "point element 0: identifier mask \"ID_99\" does not parse"},
        FaultCase{"MovementWithoutLink",
                  Level(R"(<P c="GridMovement"><I t="jump" e="True" m="0"/><Q x="0" y="0" z="0"/></P>)"),
                  "point element 0: no child node 2 (link)"},
        FaultCase{"BadNeighbour",
                  Level(Good + R"(<P c="GridWalkable"><I t="walkable" e="True" m="0"/><Q x="1" y="0" z="0"/>)"
                               R"(<N><V x="0" y="0" z="0"/><V x="0" y="0"/></N></P>)"),
                  "point element 1: neighbour 1 of child node 2 (neighbours) has no attribute 2"},
        FaultCase{"UnknownClassStillNeedsItsPosition", Level(R"(<P c="GridDoor"><I t="walkable"/></P>)"),
                  "point element 0: no child node 1 (position)"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace padvinder
