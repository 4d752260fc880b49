// The record as JSON: the shape the save tool prints, shortest floats, and a strict reader.

#include "progression/player_data_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "progression/data_manager.h"
#include "save_test_support.h"

namespace {

using padvinder::DataManager;
using padvinder::PlayerDataJson;
using save_test::PlayerDataSerializable;

// Expected output for the writer and base text for the reader tests, which edit it by searching
// for pieces of it, so a changed value or space here can break those searches too. The raw string
// begins right at the brace and ends with a newline, and both count in the exact comparison.
const char* const NewSaveJson = R"({
  "Name": null,
  "Rank": "Kadet",
  "Sex": "Male",
  "Score": 0,
  "HairColor": null,
  "HairColorID": 0,
  "SkinColor": null,
  "SkinColorID": 0,
  "HairGirlColor": null,
  "HairGirlColorID": 0,
  "SkinGirlColor": null,
  "SkinGirlColorID": 0,
  "FirstStart": true,
  "DoneAllLevels": false,
  "InvertXControls": false,
  "InvertYControls": false,
  "ARMode": false,
  "OrionUnlockedLevels": 1,
  "KalambiUnlockedLevels": 0,
  "TistiUnlockedLevels": 0,
  "CurrentLevel": 0,
  "NewOrionLevelUnlock": false,
  "NewKalambiLevelUnlock": false,
  "NewTistiLevelUnlock": false,
  "CameraSensitivity": 150,
  "Volume": 1,
  "Collectibles": [],
  "WorldDico": {
    "Orion": 1,
    "Kalambi": 0,
    "Tisti": 0
  },
  "ScoreDico": {}
}
)";

TEST(PlayerDataJson, WritesMembersInFileOrder) {
  EXPECT_EQ(PlayerDataJson::Write(DataManager::NewSave()), NewSaveJson);
}

TEST(PlayerDataJson, WritesCollectiblesColoursAndScoresOnePerLine) {
  PlayerDataSerializable d = DataManager::NewSave();
  d.Name = "Zoë \"Z\"";
  d.Rank = PlayerDataSerializable::PlayerRank::GhostWingKapitein;
  d.HairColor = padvinder::SerializableColor(0.1f, 1.0f, 0.0f);
  d.Collectibles.emplace_back("Totem", 3, true);
  d.Collectibles.emplace_back("", 4, false);
  // The entry is made with an empty name and the reset turns that into null, which is a different
  // value in the output.
  d.Collectibles.back().Name.reset();
  d.ScoreDico["01_Orion_01"] = 500;
  const std::string text = PlayerDataJson::Write(d);
  EXPECT_NE(text.find(R"("Name": "Zoë \"Z\"",)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Rank": "GhostWingKapitein",)"), std::string::npos);
  // Whole floats are written without a fraction: 1.0f becomes 1 and 0.0f becomes 0.
  EXPECT_NE(text.find(R"("HairColor": {"R": 0.1, "G": 1, "B": 0},)"), std::string::npos);
  EXPECT_NE(text.find("  \"Collectibles\": [\n    {\"Name\": \"Totem\", \"ID\": 3, \"Owned\": true},\n"
                      "    {\"Name\": null, \"ID\": 4, \"Owned\": false}\n  ],\n"),
            std::string::npos)
      << text;
  // The searched text runs on to the closing brace, so it also shows that ScoreDico is the last
  // member and has no comma after it.
  EXPECT_NE(text.find("  \"ScoreDico\": {\n    \"01_Orion_01\": 500\n  }\n}\n"), std::string::npos) << text;
}

struct FloatText {
  float Value;
  const char* Text;
};

TEST(PlayerDataJson, WritesTheShortestFloatThatReadsBack) {
  // 0.1f is written 0.1 although the stored value lies slightly above it, while 0.33333334f needs
  // eight digits. 16777216 is 2^24, 3.4028235e38 the largest float and 1e-45 the smallest above
  // zero. JSON has no number for NaN or the infinities, so these become strings.
  const FloatText cases[] = {
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {150.0f, "150"},
      {1e-7f, "1e-07"},
      {0.33333334f, "0.33333334"},
      {16777216.0f, "16777216"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},
      {-0.0f, "-0.0"},
      {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
      {std::numeric_limits<float>::infinity(), "\"Infinity\""},
      {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
  };
  for (const FloatText& c : cases) {
    SCOPED_TRACE(c.Text);
    PlayerDataSerializable d;
    d.Volume = c.Value;
    const std::string text = PlayerDataJson::Write(d);
    // The comma and newline pin down the end of the number; without them 0.1 would also match the
    // start of a longer 0.10000000149.
    EXPECT_NE(text.find(std::string("\"Volume\": ") + c.Text + ",\n"), std::string::npos) << text;
    const PlayerDataJson::Parsed back = PlayerDataJson::Read(text);
    ASSERT_TRUE(back.Data) << back.Error;
    // A plain == would be false for NaN and would take 0 for -0, so a helper compares.
    EXPECT_TRUE(save_test::SameFloat(back.Data->Volume, c.Value, true));
  }
}

TEST(PlayerDataJson, ReadsBackWhatItWrites) {
  save_test::RandomRecords records(7);
  for (int i = 0; i < 300; ++i) {
    const PlayerDataSerializable d = records.Next();
    const PlayerDataJson::Parsed back = PlayerDataJson::Read(PlayerDataJson::Write(d));
    ASSERT_TRUE(back.Data) << "record " << i << ": " << back.Error;
    ASSERT_TRUE(save_test::SameRecord(d, *back.Data, true)) << "record " << i;
  }
}

// Floats read from decimal text round once, to the nearest float, however many digits.
TEST(PlayerDataJson, ReadsFloatsToTheNearest) {
  std::string text = NewSaveJson;
  // 11 is the length of the text replaced, so the comma after it stays. The new digits are the
  // exact value of 0.3f written out in full.
  text.replace(text.find("\"Volume\": 1"), 11, "\"Volume\": 0.300000011920928955078125");
  const PlayerDataJson::Parsed p = PlayerDataJson::Read(text);
  ASSERT_TRUE(p.Data) << p.Error;
  EXPECT_EQ(p.Data->Volume, 0.3f);
}

// One edit of NewSaveJson: the first occurrence of Find becomes Replace, and the error must then
// contain Message.
struct BadJson {
  const char* Case;
  const char* Find;
  const char* Replace;
  const char* Message;
};

TEST(PlayerDataJson, RefusesWithAReason) {
  // 2147483648 is one more than the largest Int32. 1e999 is too large even for a double, so the
  // number itself cannot be parsed, while 1e39 fits a double but not a float (at most about
  // 3.4e38) and is refused under the member's name. Nested values are named by their path, such as
  // Collectibles[0] or WorldDico.Mars.
  const BadJson cases[] = {
      {"not JSON", "{\n", "{{\n", "line 1, column 2: syntax error"},
      {"a number beyond the double range", "\"Score\": 0", "\"Score\": 1e999", "number overflow parsing '1e999'"},
      {"missing member", "  \"Score\": 0,\n", "", "the member \"Score\" is missing"},
      {"unknown member", "\"Score\": 0,", "\"Score\": 0, \"Lives\": 3,", "unknown member \"Lives\""},
      {"unknown rank", "\"Kadet\"", "\"Kadett\"", "Rank: unknown value \"Kadett\" (expected one of Kadet, "},
      {"rank as a number", "\"Kadet\"", "0", "Rank: expected one of Kadet"},
      {"score as a float", "\"Score\": 0,", "\"Score\": 0.5,", "Score: expected an integer, found 0.5"},
      {"score too large", "\"Score\": 0,", "\"Score\": 2147483648,", "Score: 2147483648 does not fit in 32 bits"},
      {"flag as a number", "\"ARMode\": false", "\"ARMode\": 0", "ARMode: expected true or false"},
      {"float too large", "\"Volume\": 1", "\"Volume\": 1e39", "Volume: 1e+39 is out of the range of a float"},
      {"float as text", "\"Volume\": 1", "\"Volume\": \"loud\"", "Volume: expected a number, \"NaN\""},
      {"colour without blue", "\"HairColor\": null", "\"HairColor\": {\"R\": 1, \"G\": 1}",
       "HairColor: the member \"B\" is missing"},
      {"collectible without owner flag", "\"Collectibles\": []", "\"Collectibles\": [{\"Name\": \"T\", \"ID\": 1}]",
       "Collectibles[0]: the member \"Owned\" is missing"},
      {"collectibles as an object", "\"Collectibles\": []", "\"Collectibles\": {}", "Collectibles: expected a list"},
      {"unknown world", "\"Tisti\": 0", "\"Tisti\": 0, \"Mars\": 1", "WorldDico.Mars: unknown value \"Mars\""},
      {"score of a level as text", "\"ScoreDico\": {}", "\"ScoreDico\": {\"01_Orion_01\": \"veel\"}",
       "ScoreDico.01_Orion_01: expected an integer"},
      {"record as a list", "{\n  \"Name\"", "[{\n  \"Name\"", ""},
  };
  for (const BadJson& c : cases) {
    SCOPED_TRACE(c.Case);
    std::string text = NewSaveJson;
    const std::size_t at = text.find(c.Find);
    // For npos the replace below would throw; the ASSERT ends the test with the name of the case
    // instead.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.Find).size(), c.Replace);
    // Making a list of the record takes a bracket at both ends, and the one replacement handles
    // just the front.
    if (std::string(c.Case) == "record as a list") text += "]";
    const PlayerDataJson::Parsed p = PlayerDataJson::Read(text);
    EXPECT_FALSE(p.Data);
    EXPECT_NE(p.Error.find(c.Message), std::string::npos) << p.Error;
  }
}

}  // namespace
