/*
 * Checks ActionableIds in both directions, text to signed 32-bit mask and mask back to text. A
 * parameterised table drives the parsing, while two plain tests pin bit values and printed names.
 * Expected masks are literal numbers, so moving a tested bit shows up here.
 */
#include "grid/actionable_ids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace padvinder {
namespace {

using ID = ActionableIds::ID;

struct ParseCase {
  const char* Text;
  // Empty means the text must be rejected, which differs from 0, the valid mask for "0".
  std::optional<std::int32_t> Mask;
};

class ParseIdTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIdTest, ReadsNamesListsAndNumbers) {
  const auto id = ActionableIds::ParseId(GetParam().Text);
  // ASSERT ends the test on a mismatch, so inside the if below Mask holds a value too.
  ASSERT_EQ(id.has_value(), GetParam().Mask.has_value()) << GetParam().Text;
  if (id) {
    EXPECT_EQ(static_cast<std::int32_t>(*id), *GetParam().Mask) << GetParam().Text;
  }
}

// Names combine by OR: ID_0 and ID_2 give 1 + 4 = 5. A trailing comma or a number mixed into a
// list rejects the whole text.
INSTANTIATE_TEST_SUITE_P(Cases, ParseIdTest,
                         ::testing::Values(ParseCase{"ID_0,ID_2", 5}, ParseCase{"ID_0, ID_2", 5},
                                           ParseCase{" ID_3 ", 8}, ParseCase{"ID_EndLevel", 1024},
                                           ParseCase{"ID_10", 2048}, ParseCase{"ID_Info04", 1 << 30},
                                           ParseCase{"ID_Info05", INT32_MIN}, ParseCase{"5", 5}, ParseCase{"+5", 5},
                                           ParseCase{"-2147483648", INT32_MIN}, ParseCase{"0", 0},
                                           ParseCase{"", std::nullopt}, ParseCase{"id_0", std::nullopt},
                                           ParseCase{"ID_25", std::nullopt}, ParseCase{"ID_0,", std::nullopt},
                                           ParseCase{"2147483648", std::nullopt}, ParseCase{"5x", std::nullopt},
                                           ParseCase{"ID_0,4", std::nullopt}));

TEST(ActionableIdsTest, BitsFollowTheTable) {
  EXPECT_EQ(static_cast<std::int32_t>(ID::ID_9), 512);
  // ID_EndLevel takes bit 10, so ID_10 is 1 << 11 and ID_24 is 1 << 25.
  EXPECT_EQ(static_cast<std::int32_t>(ID::ID_EndLevel), 1024);
  EXPECT_EQ(static_cast<std::int32_t>(ID::ID_24), 33554432);
  EXPECT_EQ(static_cast<std::int32_t>(ID::ID_Info00), 67108864);
  // The sign bit compares below every other bit.
  EXPECT_LT(static_cast<std::int32_t>(ID::ID_Info05), static_cast<std::int32_t>(ID::ID_0));
}

TEST(ActionableIdsTest, NamesSingleAndCombinedMasks) {
  EXPECT_EQ(ActionableIds::IdName(ID::ID_3), "ID_3");
  EXPECT_EQ(ActionableIds::IdName(ID::ID_0 | ID::ID_2), "ID_0, ID_2");
  // ID_Info05 is negative as an integer, yet its name is expected after ID_0.
  EXPECT_EQ(ActionableIds::IdName(ID::ID_0 | ID::ID_Info05), "ID_0, ID_Info05");
  EXPECT_EQ(ActionableIds::IdName(ID{}), "0");
}

}  // namespace
}  // namespace padvinder
