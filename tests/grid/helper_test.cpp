/*
 * Checks the stateless helpers for vectors, identifier masks, text and layers. Most are driven by
 * tables of inputs and expected results, which makes a new case one more entry in a list. The
 * cases gather at the edges: rounding ties, negative zero, the top bits of a mask, empty strings
 * and characters longer than one byte.
 */
#include "grid/helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/log.h"

namespace padvinder {
namespace {

using engine::Vector3;
using ID = ActionableIds::ID;

struct RoundCase {
  float In;
  float Half;
  float Quarter;
};

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, RoundsToNearestTiesToEven) {
  const RoundCase c = GetParam();
  const Vector3 half = Helper::RoundToHalf({c.In, c.In, c.In});
  // Zero in y and z keeps this check to the x component.
  const Vector3 quarter = Helper::RoundToQuarter({c.In, 0, 0});
  EXPECT_EQ(half.x, c.Half) << c.In;
  EXPECT_EQ(half.z, c.Half) << c.In;
  EXPECT_EQ(quarter.x, c.Quarter) << c.In;
}

// The ties tell this rounding apart from rounding halves upwards. 1.25 is 2.5 half steps, which
// goes to the even 2 and gives 1.0, while 0.75 is 1.5 half steps, which also goes to 2 and gives
// 1.0. In quarters, 0.125 is half a step and drops to 0.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTest,
                         ::testing::Values(RoundCase{0.25f, 0.0f, 0.25f}, RoundCase{0.75f, 1.0f, 0.75f},
                                           RoundCase{1.25f, 1.0f, 1.25f}, RoundCase{1.75f, 2.0f, 1.75f},
                                           RoundCase{1.24f, 1.0f, 1.25f}, RoundCase{1.26f, 1.5f, 1.25f},
                                           RoundCase{2.6f, 2.5f, 2.5f}, RoundCase{-1.25f, -1.0f, -1.25f},
                                           RoundCase{-0.75f, -1.0f, -0.75f}, RoundCase{0.125f, 0.0f, 0.0f},
                                           RoundCase{0.375f, 0.5f, 0.5f}, RoundCase{3.0f, 3.0f, 3.0f}));

TEST(HelperTest, RoundToHalfOfASmallNegativeGivesNegativeZero) {
  const Vector3 v = Helper::RoundToHalf({0.25f, 0.75f, -0.25f});
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 1.0f);
  EXPECT_EQ(v.z, 0.0f);
  // Negative zero compares equal to zero, so the sign has to be checked separately.
  EXPECT_TRUE(std::signbit(v.z));
}

struct SplitCase {
  std::int32_t Mask;
  std::vector<std::int32_t> Bits;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

// The parts are expected in ascending order of bit, and bits 30 and 31 are left out.
TEST_P(SplitTest, SplitsBitsZeroToTwentyNine) {
  std::vector<std::int32_t> bits;
  for (const ID b : Helper::SplitIDs(static_cast<ID>(GetParam().Mask))) bits.push_back(static_cast<std::int32_t>(b));
  EXPECT_EQ(bits, GetParam().Bits);
}

std::vector<std::int32_t> LowThirtyBits() {
  std::vector<std::int32_t> bits;
  for (int b = 0; b < 30; ++b) bits.push_back(std::int32_t{1} << b);
  return bits;
}

// A mask holding nothing but bit 30 or bit 31 splits into an empty list, the same as mask 0. With
// -1 all 32 bits are set, yet thirty come back.
INSTANTIATE_TEST_SUITE_P(Cases, SplitTest,
                         ::testing::Values(SplitCase{5, {1, 4}}, SplitCase{1024, {1024}}, SplitCase{0, {}},
                                           SplitCase{1 << 30, {}}, SplitCase{INT32_MIN, {}},
                                           SplitCase{(1 << 29) | 2, {2, 1 << 29}}, SplitCase{-1, LowThirtyBits()}));

TEST(HelperTest, PrintTagsTheLineAndChoosesItsLevel) {
  engine::LogCapture log;
  Helper::Print("moved", DebugTag::MOVEMENT);
  Helper::Print("careful", DebugTag::EDITOR, true);
  // This has to be an assertion, since the lines below index into the list.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].Text, "[MOVEMENT] moved");
  EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Info);
  EXPECT_EQ(log.Lines()[1].Text, "[EDITOR] careful");
  EXPECT_EQ(log.Lines()[1].Level, engine::LogLevel::Warning);
}

TEST(HelperTest, RotatesAroundThePivot) {
  // The point lies at offset (1, 0, 0) from the pivot. A quarter turn about y makes that (0, 0,
  // -1), and adding the pivot back gives (1, 0, 0).
  const Vector3 turned = Helper::RotatePointAroundPivot({2, 0, 1}, {1, 0, 1}, {0, 90, 0});
  EXPECT_TRUE(turned == Vector3(1, 0, 0)) << turned.x << " " << turned.y << " " << turned.z;
}

struct TextCase {
  const char* In;
  const char* Out;
};

class SpacesTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(SpacesTest, InsertsSpacesBeforeInnerCapitals) {
  EXPECT_EQ(Helper::AddSpacesToSentence(GetParam().In), GetParam().Out);
}
// The first capital gets no space, and "A B" shows that a capital already preceded by a space gets
// no second one.
INSTANTIATE_TEST_SUITE_P(Cases, SpacesTest,
                         ::testing::Values(TextCase{"AspirantLuitenant", "Aspirant Luitenant"},
                                           TextCase{"ABC", "A B C"}, TextCase{"A B", "A B"}, TextCase{"", ""},
                                           TextCase{"x", "x"}, TextCase{"OrionVlootAdmiraal", "Orion Vloot Admiraal"}));

class ReverseTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(ReverseTest, ReversesCharacters) { EXPECT_EQ(Helper::Reverse(GetParam().In), GetParam().Out); }
// The last case holds two-byte UTF-8 characters. Reversing byte by byte would swap the halves of
// each and yield invalid text, so whole characters must move.
INSTANTIATE_TEST_SUITE_P(Cases, ReverseTest,
                         ::testing::Values(TextCase{"01_Orion_03", "30_noirO_10"}, TextCase{"", ""},
                                           TextCase{"\xC3\xA9\xC3\xA9n", "n\xC3\xA9\xC3\xA9"}));

TEST(HelperTest, GetNumbersKeepsTheDigits) {
  EXPECT_EQ(Helper::GetNumbers("01_Orion_03"), "0103");
  EXPECT_EQ(Helper::GetNumbers("Tisti"), "");
}

// For 6, which is 4 + 2, the higher bit 2 wins. Zero and negative masks give 31.
TEST(HelperTest, ToLayerIsTheHighestBitOrThirtyOne) {
  EXPECT_EQ(Helper::ToLayer(1), 0);
  EXPECT_EQ(Helper::ToLayer(2), 1);
  EXPECT_EQ(Helper::ToLayer(4), 2);
  EXPECT_EQ(Helper::ToLayer(6), 2);
  EXPECT_EQ(Helper::ToLayer(0), 31);
  EXPECT_EQ(Helper::ToLayer(-4), 31);
  EXPECT_EQ(Helper::ToLayer(INT32_MIN), 31);
}

TEST(HelperTest, VectorTextHasTheAskedDecimals) {
  EXPECT_EQ(Helper::VectorText({1.5f, 0, -2}), "(1.5, 0.0, -2.0)");
  EXPECT_EQ(Helper::VectorText({1.5f, 0, -2}, 2), "(1.50, 0.00, -2.00)");
}

}  // namespace
}  // namespace padvinder
