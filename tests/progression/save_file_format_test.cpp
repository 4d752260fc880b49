// The save file's bytes: files the .NET BinaryFormatter wrote read right, our files are what it
// writes, records survive the round trip, and what is no save is refused with a reason.

#include "progression/save_file_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "progression/data_manager.h"
#include "progression/nrbf/nrbf_reader.h"
#include "progression/nrbf/nrbf_writer.h"
#include "progression/player_data_json.h"
#include "save_test_support.h"

namespace {

using namespace std::string_literals;
using padvinder::DataManager;
using padvinder::PlayerDataJson;
using padvinder::SaveFileFormat;
using save_test::DotNet;
using save_test::PlayerDataSerializable;
using Rank = PlayerDataSerializable::PlayerRank;
using Sex = PlayerDataSerializable::PlayerSex;
using World = PlayerDataSerializable::WorldsName;

const char* const DotNetFixtures[] = {"new_save", "full", "nulls", "shared", "many"};

PlayerDataSerializable Decoded(const std::string& bytes) {
  SaveFileFormat::Decoded d = SaveFileFormat::Decode(bytes);
  // ASSERT cannot be used in a function that returns a value, so EXPECT notes the failure and goes
  // on. A default record is then returned, and the caller compares that instead of reading an
  // absent optional.
  EXPECT_TRUE(d.Data) << d.Error;
  return d.Data.value_or(PlayerDataSerializable{});
}

PlayerDataSerializable FromJson(const std::string& text) {
  PlayerDataJson::Parsed p = PlayerDataJson::Read(text);
  EXPECT_TRUE(p.Data) << p.Error;
  return p.Data.value_or(PlayerDataSerializable{});
}

std::string DecodeError(const std::string& bytes) {
  SaveFileFormat::Decoded d = SaveFileFormat::Decode(bytes);
  EXPECT_FALSE(d.Data);
  return d.Error;
}

// `bytes` with the first `find` after `from` replaced by `with`.
std::string Patched(std::string bytes, const std::string& find, const std::string& with, std::size_t from = 0) {
  const std::size_t at = bytes.find(find, from);
  EXPECT_NE(at, std::string::npos) << "pattern not found";
  // A missing pattern has already failed the test above; the guard keeps replace from throwing on
  // npos, and the bytes go back unchanged.
  if (at != std::string::npos) bytes.replace(at, find.size(), with);
  return bytes;
}

std::string Int(std::int32_t v) {
  nrbf::Writer w;
  w.Int32(v);
  return w.Take();
}

// --- files of the .NET runtime ---

TEST(SaveFileFormat, ReadsWhatDotNetWrote) {
  for (const char* name : DotNetFixtures) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(save_test::SameRecord(Decoded(DotNet(name)), FromJson(save_test::DotNetJson(name)), true));
  }
}

TEST(SaveFileFormat, ReadsEveryMemberOfAFullDotNetSave) {
  const PlayerDataSerializable d = Decoded(DotNet("full"));
  EXPECT_EQ(d.Name, "Zoë van der Berg-Ŝtraße 🚀");
  EXPECT_EQ(d.Rank, Rank::OrionCommander);
  EXPECT_EQ(d.Sex, Sex::Female);
  EXPECT_EQ(d.Score, 123456);
  ASSERT_TRUE(d.HairColor);
  EXPECT_EQ(*d.HairColor, padvinder::SerializableColor(0.1f, 0.25f, 1.0f));
  EXPECT_EQ(d.SkinGirlColorID, -2);
  // -0.0 equals 0.0, so a comparison would not show the sign.
  EXPECT_TRUE(std::signbit(d.HairGirlColor->G));
  EXPECT_FALSE(d.FirstStart);
  EXPECT_TRUE(d.DoneAllLevels);
  EXPECT_EQ(d.TistiUnlockedLevels, 4);
  EXPECT_EQ(d.CurrentLevel, 2147483647);
  EXPECT_TRUE(d.NewTistiLevelUnlock);
  EXPECT_EQ(d.CameraSensitivity, 87.5f);
  EXPECT_EQ(d.Volume, 0.3f);
  ASSERT_EQ(d.Collectibles.size(), 20u);
  EXPECT_EQ(d.Collectibles[1], padvinder::CollectibleSerializable("Artefact", 107, false));
  EXPECT_EQ(d.Collectibles[19], padvinder::CollectibleSerializable("Ster", 233, false));
  EXPECT_EQ(d.WorldDico, (std::map<World, std::int32_t>{{World::Orion, 6}, {World::Kalambi, 6}, {World::Tisti, 4}}));
  ASSERT_EQ(d.ScoreDico.size(), 18u);
  EXPECT_EQ(d.ScoreDico.at("02_Kalambi_03"), 2111);
}

TEST(SaveFileFormat, ReadsAbsentValuesAndDictionariesThatNeverHeldAnEntry) {
  const PlayerDataSerializable d = Decoded(DotNet("nulls"));
  EXPECT_FALSE(d.Name);
  EXPECT_FALSE(d.HairColor || d.SkinColor || d.HairGirlColor || d.SkinGirlColor);
  ASSERT_EQ(d.Collectibles.size(), 2u);  // in room for 300
  EXPECT_FALSE(d.Collectibles[0].Name);
  EXPECT_EQ(d.Collectibles[1], padvinder::CollectibleSerializable());
  EXPECT_TRUE(std::isnan(d.CameraSensitivity));
  EXPECT_EQ(d.Volume, -INFINITY);
  EXPECT_EQ(d.Rank, Rank::OrionVlootAdmiraal);
  EXPECT_EQ(d.Sex, Sex::FoxKin);
  EXPECT_TRUE(d.WorldDico.empty());
  EXPECT_TRUE(d.ScoreDico.empty());
}

TEST(SaveFileFormat, ReadsSharedObjectsAndEmptiedCollections) {
  const PlayerDataSerializable d = Decoded(DotNet("shared"));
  EXPECT_EQ(d.Name, "Pieter");
  EXPECT_EQ(d.HairColor, d.SkinGirlColor);  // one object in the file, referenced twice
  ASSERT_EQ(d.Collectibles.size(), 4u);
  EXPECT_EQ(d.Collectibles[3], padvinder::CollectibleSerializable("Pieter", 8, true));
  EXPECT_TRUE(d.ScoreDico.empty());  // emptied: a hash table without pairs
  EXPECT_EQ(d.WorldDico, (std::map<World, std::int32_t>{{World::Orion, 1}, {World::Kalambi, 2}, {World::Tisti, 0}}));
}

// For records that .NET builds the way the game does, we write the very bytes it writes.
TEST(SaveFileFormat, WritesWhatDotNetWrites) {
  EXPECT_EQ(SaveFileFormat::Encode(DataManager::NewSave()), DotNet("new_save"));
  // A decoded record does not keep all that a file can hold: of "nulls" it has the two
  // collectibles but not the array of 300 they stood in. For these two files nothing that affects
  // the bytes may be lost.
  for (const char* name : {"new_save", "full"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SaveFileFormat::Encode(Decoded(DotNet(name))), DotNet(name));
  }
}

// tools/save-fixtures/run.sh check proved that .NET reads these files of ours; the writer must
// still write them byte for byte.
TEST(SaveFileFormat, WritesTheFilesDotNetWasShownToRead) {
  EXPECT_EQ(SaveFileFormat::Encode(DataManager::NewSave()), save_test::Ours("new"));
  for (const char* name : DotNetFixtures) {
    SCOPED_TRACE(name);
    // The record comes from the JSON and not from the .NET file, so this check does not depend on
    // Decode.
    EXPECT_EQ(SaveFileFormat::Encode(FromJson(save_test::DotNetJson(name))), save_test::Ours(name));
  }
}

// --- round trips ---

TEST(SaveFileFormat, RecordsSurviveTheRoundTrip) {
  save_test::RandomRecords records(20261223);
  for (int i = 0; i < 300; ++i) {
    const PlayerDataSerializable d = records.Next();
    const std::string bytes = SaveFileFormat::Encode(d);
    const SaveFileFormat::Decoded back = SaveFileFormat::Decode(bytes);
    ASSERT_TRUE(back.Data) << "record " << i << ": " << back.Error;
    ASSERT_TRUE(save_test::SameRecord(d, *back.Data)) << "record " << i;
    // Encoding the decoded record must give the same bytes again, so a save that is loaded and
    // stored unchanged stays the same file.
    ASSERT_EQ(SaveFileFormat::Encode(*back.Data), bytes) << "record " << i;
  }
}

TEST(SaveFileFormat, KeepsFloatBitsNullsAndLongText) {
  PlayerDataSerializable d = DataManager::NewSave();
  const std::uint32_t nanBits = 0xFFC00001;
  float nan;
  // The pattern is a quiet NaN with the sign bit and the lowest bit set. memcpy moves it without a
  // conversion, and the later comparison of bits shows whether sign and payload survive, which
  // isnan would not.
  std::memcpy(&nan, &nanBits, sizeof nan);
  d.Volume = nan;
  d.CameraSensitivity = -0.0f;
  d.SkinColor = padvinder::SerializableColor(1e-45f, -INFINITY, 3.4028235e38f);
  // 70000 letters and two bytes for é make 70002. Two groups reach 16383 and three reach 2097151.
  d.Name = std::string(70000, 'n') + "é";  // a length of three 7-bit groups
  d.Collectibles.emplace_back("", -5, false);
  d.Collectibles.back().Name.reset();
  d.Collectibles.emplace_back(d.Name, 6, true);
  const PlayerDataSerializable back = Decoded(SaveFileFormat::Encode(d));
  EXPECT_EQ(save_test::Bits(back.Volume), nanBits);
  EXPECT_TRUE(save_test::SameRecord(d, back));
}

// The same text is written once and referred to after, as .NET does for one string object.
TEST(SaveFileFormat, WritesARepeatedStringOnce) {
  PlayerDataSerializable d = DataManager::NewSave();
  d.Name = "Totem-Jager";
  // With the record's name, five collectibles and a dictionary key the text is used seven times,
  // so strings have to be shared across different owners.
  for (int i = 0; i < 5; ++i) d.Collectibles.emplace_back("Totem-Jager", i, true);
  d.ScoreDico["Totem-Jager"] = 3;
  const std::string bytes = SaveFileFormat::Encode(d);
  std::size_t count = 0;
  for (std::size_t at = bytes.find("Totem-Jager"); at != std::string::npos; at = bytes.find("Totem-Jager", at + 1))
    ++count;
  EXPECT_EQ(count, 1u);
  EXPECT_TRUE(save_test::SameRecord(d, Decoded(bytes)));
}

// A name that is not UTF-8 (bytes from elsewhere) is written with replacement characters, so
// that the file stays readable here and in .NET.
TEST(SaveFileFormat, WritesOnlyUtf8) {
  PlayerDataSerializable d;
  // FF never occurs in UTF-8, and C3 opens a two-byte character that the end of the text cuts off.
  // Each becomes U+FFFD, which is EF BF BD in UTF-8.
  d.Name = std::string("Jo\xFF\xC3");
  EXPECT_EQ(Decoded(SaveFileFormat::Encode(d)).Name, "Jo\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Objects may stand inline or be referenced from later records; both read the same.
std::string Rewritten(const nrbf::Graph& g, bool inlineObjects) {
  // Inline, an object is written right where its value stands, and one that is referred to twice
  // is written twice, under two ids. Otherwise a value becomes a reference and the object follows
  // once, later, as a record of its own. The recursion of the inline form ends because nrbf::Read
  // refuses graphs with cycles.
  nrbf::Writer w;
  std::int32_t next = 1;
  // From a node's index in the graph to its object id in the new stream.
  std::map<std::uint32_t, std::int32_t> ids;
  // Nodes that have an id and a reference but no record yet.
  std::deque<std::uint32_t> later;
  // Declared ahead of its body because `value` and `node` call each other.
  std::function<void(std::uint32_t, std::int32_t)> node;
  const auto value = [&](const nrbf::Value& v) {
    switch (v.Kind) {
      case nrbf::ValueKind::Null:
        // A run goes out with its own count, so the entries of an array still add up to its
        // Length.
        w.Nulls(v.NullCount);
        break;
      case nrbf::ValueKind::Primitive:
        // A boolean takes one byte in the stream; four bytes here would shift all that follows.
        if (v.Primitive == nrbf::PrimitiveType::Boolean) {
          w.Boolean(v.Bits != 0);
        } else {
          w.Int32(static_cast<std::int32_t>(v.Bits));  // Int32 and Single: four bytes
        }
        break;
      case nrbf::ValueKind::Object:
        if (inlineObjects) {
          node(v.Node, next++);
        } else {
          // try_emplace leaves the id of a known node alone and tells whether the node is new. A
          // second reference thus repeats the first id and does not queue the node again, which
          // would write two records with one id.
          const auto [it, added] = ids.try_emplace(v.Node, next);
          if (added) {
            ++next;
            later.push_back(v.Node);
          }
          w.Reference(it->second);
        }
        break;
    }
  };
  node = [&](std::uint32_t index, std::int32_t id) {
    const nrbf::Node& n = g.Nodes[index];
    switch (n.Kind) {
      case nrbf::NodeKind::String:
        w.String(id, n.Text);
        // A string has no values. Class and array records go on to the loop below, which supplies
        // the values that their opening part announces.
        return;
      case nrbf::NodeKind::Class:
        w.BeginObject(id, g.Classes[n.Class]);
        break;
      case nrbf::NodeKind::Array:
        w.BeginArray(id, n.Length, n.Element);
        break;
    }
    for (const nrbf::Value& v : g.ValuesOf(n)) value(v);
  };
  const std::int32_t root = next++;
  ids[g.Root] = root;
  w.Header(root);
  // Object ids count up from 1, so negated library ids cannot meet them. Class, member and element
  // infos are written as they stand in the graph, so the caller has to negate the library ids in
  // them first, or they would name libraries that the stream does not declare.
  for (const auto& [id, name] : g.Libraries) w.Library(id > 0 ? -id : id, name);  // ids of their own
  node(g.Root, root);
  // `node` may queue more nodes while this runs, so the loop goes on until no reference lacks its
  // record. The index is copied before pop_front, which destroys the front element. With inline
  // objects the queue stays empty.
  while (!later.empty()) {
    const std::uint32_t n = later.front();
    later.pop_front();
    node(n, ids[n]);
  }
  w.End();
  return w.Take();
}

TEST(SaveFileFormat, ReadsObjectsInlineAndReferencedAlike) {
  for (const char* name : DotNetFixtures) {
    SCOPED_TRACE(name);
    const std::string file = DotNet(name);
    nrbf::ReadResult r = nrbf::Read(file);
    ASSERT_TRUE(r.Graph) << r.Error;
    // Library ids are negated by Rewritten; class records name them.
    for (nrbf::ClassInfo& c : r.Graph->Classes) {
      c.LibraryId = -c.LibraryId;
      // Members without a library have 0 here, which negation leaves as it is.
      for (nrbf::MemberInfo& m : c.Members) m.LibraryId = -m.LibraryId;
    }
    for (nrbf::Node& n : r.Graph->Nodes) n.Element.LibraryId = -n.Element.LibraryId;
    const PlayerDataSerializable expected = Decoded(file);
    for (const bool inlineObjects : {true, false}) {
      SCOPED_TRACE(inlineObjects ? "inline" : "referenced");
      EXPECT_TRUE(save_test::SameRecord(Decoded(Rewritten(*r.Graph, inlineObjects)), expected));
    }
  }
}

// A full save as an older .NET writer of the record may leave it: the three collections null.
std::string WithNullCollections(const std::string& file) {
  nrbf::ReadResult r = nrbf::Read(file);
  EXPECT_TRUE(r.Graph) << r.Error;
  nrbf::Graph& g = *r.Graph;
  for (nrbf::ClassInfo& c : g.Classes) {  // Rewritten gives libraries ids of their own
    c.LibraryId = -c.LibraryId;
    for (nrbf::MemberInfo& m : c.Members) m.LibraryId = -m.LibraryId;
  }
  for (nrbf::Node& n : g.Nodes) n.Element.LibraryId = -n.Element.LibraryId;
  const nrbf::Node& root = g.RootNode();
  const std::vector<nrbf::MemberInfo>& members = g.ClassOf(root).Members;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].Name == "Collectibles" || members[i].Name == "WorldDico" || members[i].Name == "ScoreDico") {
      // Values of a class node lie one after another from FirstValue in member order. Runs of
      // nulls are refused outside arrays, so there is one entry for each member and `i` serves
      // both lists.
      g.Values[root.FirstValue + i] = nrbf::Value{};
    }
  }
  // In the referenced form a node is written when something written refers to it, so collections
  // cut off above leave no record behind unless another object still uses them.
  return Rewritten(g, false);
}

TEST(SaveFileFormat, ReadsNullCollectionsAsEmptyKeepingTheRestWithAWarning) {
  const std::string full = DotNet("full");
  PlayerDataSerializable expected = Decoded(full);
  // These make sure that the file had something to lose; otherwise clearing would prove nothing.
  ASSERT_FALSE(expected.Collectibles.empty());
  ASSERT_FALSE(expected.ScoreDico.empty());
  expected.Collectibles.clear();
  expected.WorldDico.clear();
  expected.ScoreDico.clear();
  const SaveFileFormat::Decoded d = SaveFileFormat::Decode(WithNullCollections(full));
  ASSERT_TRUE(d.Data) << d.Error;
  EXPECT_TRUE(save_test::SameRecord(*d.Data, expected));
  // Null collections are no refusal: Data is set, and the warnings come in member order.
  EXPECT_EQ(d.Warnings, (std::vector<std::string>{"PlayerDataSerializable.Collectibles is null; it is read as empty",
                                                  "PlayerDataSerializable.WorldDico is null; it is read as empty",
                                                  "PlayerDataSerializable.ScoreDico is null; it is read as empty"}));
}

// --- what is no save ---

TEST(SaveFileFormat, RefusesAnotherObject) {
  // This stream is well formed and fails on the class of its root. The next one already fails in
  // the stream reader, on a record type that it does not take.
  EXPECT_NE(DecodeError(DotNet("color_root"))
                .find("the file holds an object of class SerializableColor, not a PlayerDataSerializable"),
            std::string::npos);
  EXPECT_NE(DecodeError(DotNet("other_type")).find("ArraySinglePrimitive"), std::string::npos);
  nrbf::Writer w;
  w.Header(1);
  // The text equals the expected class name, but the kind of the root decides.
  w.String(1, "PlayerDataSerializable");
  w.End();
  EXPECT_NE(DecodeError(w.Take()).find("the file holds a string"), std::string::npos);
}

// What follows the class name in an enum's record: one member, its name value__ after the length
// 7, the type primitive, the code 8 for Int32 and library 2. The value comes right after, so a
// pattern ending in Int(n) picks it out. The s suffix keeps the zero bytes, at which a plain
// literal would be cut off.
const std::string EnumTail = "\x01\x00\x00\x00\x07value__\x00\x08\x02\x00\x00\x00"s;

struct Damage {
  const char* Case;
  std::string Bytes;
  const char* Message;
};

// The patches replace as many bytes as they take out, so length prefixes and counts still fit.
// Literals such as "\x01" "b" are split because a hex escape takes in all hex digits after it:
// "\x01b" would be a single character.
std::vector<Damage> Damages() {
  const std::string fresh = DotNet("new_save");
  const std::string nulls = DotNet("nulls");
  // The end of the list's type information: the array class with library 2, the codes of two Int32
  // members, and then 9, the record type of a reference. The four bytes of its id come next, and
  // _size after them.
  const std::string itemsHeader = "CollectibleSerializable[]\x02\x00\x00\x00\x08\x08\x09"s;
  const std::size_t size = nulls.find(itemsHeader) + itemsHeader.size() + 4;  // _size, after the reference
  PlayerDataSerializable twoScores = DataManager::NewSave();
  twoScores.ScoreDico = {{"a", 1}, {"b", 2}};
  std::string withSize3 = nulls;
  // Two of the 300 slots are in use. A _size of 3 stays inside the array but takes in a null slot,
  // while 301 goes beyond the array, so the two values meet different checks.
  withSize3.replace(size, 4, Int(3));
  std::string withSize301 = nulls;
  withSize301.replace(size, 4, Int(301));
  // All member names come before the member types, and ScoreDico is the last name. Its length byte
  // and nine letters make 10, which leads to the type byte of the first member.
  const std::size_t nameType = fresh.find("\x09ScoreDico") + 10;  // the first member type: Name's
  std::string nameAsObject = fresh;
  // 2 is the format's code for Object; a String member has 1.
  nameAsObject[nameType] = 2;
  return {
      {"rank past the last", Patched(fresh, "PlayerRank" + EnumTail + Int(0), "PlayerRank" + EnumTail + Int(10)),
       "PlayerDataSerializable.Rank holds 10, which is not a PlayerDataSerializable+PlayerRank value"},
      {"negative sex", Patched(fresh, "PlayerSex" + EnumTail + Int(0), "PlayerSex" + EnumTail + Int(-1)),
       "PlayerDataSerializable.Sex holds -1"},
      {"unknown world", Patched(fresh, "WorldsName" + EnumTail + Int(0), "WorldsName" + EnumTail + Int(3)),
       "PlayerDataSerializable.WorldDico.KeyValuePairs[0].key holds 3"},
      {"a level twice",
       Patched(SaveFileFormat::Encode(twoScores),
               std::string("\x01"
                           "b",
                           2),
               std::string("\x01"
                           "a",
                           2)),
       "PlayerDataSerializable.ScoreDico.KeyValuePairs[1] repeats the key \"a\""},
      {"more collectibles than entries", withSize301,
       "PlayerDataSerializable.Collectibles has _size 301 for 300 items"},
      {"a collectible that is null", withSize3, "PlayerDataSerializable.Collectibles._items[2] is null"},
      {"name of the wrong type", nameAsObject, "PlayerDataSerializable member Name is declared Object, not String"},
      {"member of another name", Patched(fresh, "\x06Volume", "\x06Volumf"),
       "PlayerDataSerializable has the unknown member Volumf"},
      {"member twice",
       Patched(fresh, "\x06Volume",
               "\x06"
               "ARMode"),
       "PlayerDataSerializable has the member ARMode twice"},
      {"dictionary member renamed", Patched(fresh, "\x07Version", "\x07Versiom"),
       "PlayerDataSerializable.WorldDico has the unknown member Versiom"},
      {"hash size without pairs",
       Patched(fresh, std::string("\x00\x00\x00\x00\x09\x0b\x00\x00\x00\x00\x00\x00\x00", 13),
               std::string("\x00\x00\x00\x00\x09\x0b\x00\x00\x00\x03\x00\x00\x00", 13)),
       "PlayerDataSerializable.ScoreDico has a HashSize but no KeyValuePairs"},
  };
}

TEST(SaveFileFormat, RefusesDamagedRecordsSayingWhere) {
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.Case);
    const std::string error = DecodeError(d.Bytes);
    EXPECT_NE(error.find(d.Message), std::string::npos) << error;
  }
}

TEST(SaveFileFormat, RefusesAMemberOfAnotherPrimitiveType) {
  // Score declared as a float: the same four bytes, but not what the game's class has.
  std::string bytes = DotNet("new_save");
  // The library id belongs in the pattern: the same class name also stands in the enum's own
  // record, where the member count follows it.
  const std::size_t additional = bytes.find("PlayerDataSerializable+PlayerRank\x02\x00\x00\x00"s, 0);
  ASSERT_NE(additional, std::string::npos);
  // After Rank's and Sex's class names comes Score's primitive code, Int32 (8).
  const std::size_t sexEnd = bytes.find("PlayerDataSerializable+PlayerSex\x02\x00\x00\x00"s, additional) + 36;
  // This confirms the 36 above, 32 characters of class name and four bytes of library id. If the
  // layout ever shifts, the test stops here instead of changing some other byte.
  ASSERT_EQ(bytes[sexEnd], '\x08');
  // 11 is the format's code for Single.
  bytes[sexEnd] = 11;
  EXPECT_NE(DecodeError(bytes).find("member Score is declared Single, not Int32"), std::string::npos);
}

TEST(SaveFileFormat, RefusesFilesFarLargerThanASave) {
  EXPECT_NE(DecodeError(std::string(SaveFileFormat::MaxBytes + 1, '\0')).find("allowed"), std::string::npos);
}

}  // namespace
