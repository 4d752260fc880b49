// The save codec and the JSON form driven by the records' member lists against the code they
// replaced (tests/progression/legacy): the same bytes, the same text, the same records read back
// and the same messages for damaged input, on records and damage drawn at random.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "legacy/legacy_save_code.h"
#include "platform/json.h"
#include "progression/data_manager.h"
#include "progression/player_data_json.h"
#include "progression/save_file_format.h"
#include "save_test_support.h"

namespace {

using padvinder::PlayerDataJson;
using padvinder::PlayerDataSerializable;
using padvinder::SaveFileFormat;
namespace legacy = padvinder::legacy;

// The first check is an ASSERT because the rest depends on it: once both sides agree on having a
// record, testing now.Data alone is enough to dereference both. A failing ASSERT here returns from
// this helper only, so the calling test goes on with its next input.
void ExpectSameDecoded(const SaveFileFormat::Decoded& now, const SaveFileFormat::Decoded& before,
                       const std::string& what) {
  ASSERT_EQ(now.Data.has_value(), before.Data.has_value()) << what << ": " << now.Error << " / " << before.Error;
  EXPECT_EQ(now.Error, before.Error) << what;
  EXPECT_EQ(now.Warnings, before.Warnings) << what;
  if (now.Data) {
    EXPECT_TRUE(save_test::SameRecord(*now.Data, *before.Data)) << what;
  }
}

// Works like ExpectSameDecoded, but this result is compared by record and error message only, with
// no warnings.
void ExpectSameParsed(const PlayerDataJson::Parsed& now, const PlayerDataJson::Parsed& before,
                      const std::string& what) {
  ASSERT_EQ(now.Data.has_value(), before.Data.has_value()) << what << ": " << now.Error << " / " << before.Error;
  EXPECT_EQ(now.Error, before.Error) << what;
  if (now.Data) {
    EXPECT_TRUE(save_test::SameRecord(*now.Data, *before.Data, true)) << what;
  }
}

// Seeds are fixed, so the record number in a failure message points at the same record on the next
// run.
TEST(LegacyComparisonTest, RandomRecordsGiveTheSameBytesTextAndRecords) {
  save_test::RandomRecords records(2501);
  for (int i = 0; i < 1500; ++i) {
    // Record 0 is the fresh save and draws nothing from the generator; the first random record is
    // number 1.
    const PlayerDataSerializable d = i == 0 ? padvinder::DataManager::NewSave() : records.Next();
    const std::string what = "record " + std::to_string(i);
    const std::string bytes = SaveFileFormat::Encode(d);
    // Both decoders are given these same bytes, so a mismatch in encoding ends the whole test here
    // instead of blurring the decode comparison.
    ASSERT_EQ(bytes, legacy::EncodeSave(d)) << what;
    ExpectSameDecoded(SaveFileFormat::Decode(bytes), legacy::DecodeSave(bytes), what);
    const std::string text = PlayerDataJson::Write(d);
    ASSERT_EQ(text, legacy::WriteJson(d)) << what;
    ExpectSameParsed(PlayerDataJson::Read(text), legacy::ReadJson(text), what);
  }
}

// Bytes changed, cut short or cut out: the same record or the same message from both readers.
TEST(LegacyComparisonTest, DamagedSavesReadTheSame) {
  save_test::RandomRecords records(77);
  std::mt19937 rng(78);
  // Gives an index from 0 to n - 1. n must be at least 1, since n - 1 wraps around for an unsigned
  // 0.
  const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  for (int i = 0; i < 600; ++i) {
    const std::string good = SaveFileFormat::Encode(records.Next());
    // Eight rounds apply each of the four kinds of damage twice, each time to a new copy of the
    // good bytes.
    for (int k = 0; k < 8; ++k) {
      std::string bytes = good;
      switch (k % 4) {
        case 0:
          // The drawn byte may equal the old one; that is harmless, as the readers are compared
          // with each other and not with an expected failure.
          bytes[below(bytes.size())] = static_cast<char>(below(256));
          break;
        case 1:
          // Each pass flips one bit, 1 << 0 up to 1 << 7; two flips of the same bit cancel out.
          for (int n = 0; n < 4; ++n) bytes[below(bytes.size())] ^= static_cast<char>(1 << below(8));
          break;
        case 2:
          // The new length is at most size - 1, so at least one byte is lost and the result may be
          // empty.
          bytes.resize(below(bytes.size()));
          break;
        default:
          // Asks for 1 to 8 bytes to be removed; near the end erase stops at the last byte, and
          // the start is always a valid index.
          bytes.erase(below(bytes.size()), 1 + below(8));
          break;
      }
      const std::string what = "record " + std::to_string(i) + ", damage " + std::to_string(k);
      ExpectSameDecoded(SaveFileFormat::Decode(bytes), legacy::DecodeSave(bytes), what);
    }
  }
}

// JSON with a member's value replaced, a member dropped or a text cut short.
TEST(LegacyComparisonTest, DamagedJsonReadsTheSame) {
  save_test::RandomRecords records(91);
  std::mt19937 rng(92);
  const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  // Each entry must be valid JSON by itself because it goes through parse, hence the inner quotes
  // on strings. 4294967296 is one more than an unsigned 32-bit integer can hold.
  static const char* const values[] = {"null",      "1",    "-1",    "4294967296",
                                       "2.5",       "true", "\"x\"", "\"Kadet\"",
                                       "\"Orion\"", "[]",   "{}",    "{\"R\": 1, \"G\": 2, \"B\": 3}",
                                       "\"NaN\""};
  for (int i = 0; i < 300; ++i) {
    const PlayerDataSerializable d = records.Next();
    const engine::Json good = engine::Json::parse(PlayerDataJson::Write(d));
    for (int k = 0; k < 12; ++k) {
      engine::Json j = good;
      const auto& names = engine::MemberNamesOf<PlayerDataSerializable>();
      const std::string member(names[below(names.size())]);
      std::string text;
      // Kinds 1 and 2 need a non-empty object or array; for another member, say a plain number at
      // k = 2, the round falls to the last branch and replaces the whole value. The emptiness
      // check also keeps below() from being called with 0.
      if (k % 4 == 3) {
        j.erase(member);
        text = j.dump();
      } else if (k % 4 == 2 && j[member].is_array() && !j[member].empty()) {
        j[member][below(j[member].size())]["ID"] = engine::Json::parse(values[below(std::size(values))]);
        text = j.dump();
      } else if (k % 4 == 1 && j[member].is_object() && !j[member].empty()) {
        // Puts a drawn value under one key of the object, adding the key if it is not there, while
        // its other entries stay intact.
        j[member]["Zorvan"] = engine::Json::parse(values[below(std::size(values))]);
        text = j.dump();
      } else {
        j[member] = engine::Json::parse(values[below(std::size(values))]);
        text = j.dump();
      }
      const std::string what = "record " + std::to_string(i) + ", member " + member;
      ExpectSameParsed(PlayerDataJson::Read(text), legacy::ReadJson(text), what);
    }
  }
}

}  // namespace
