// DataManager: start-up with and without a save, every operation's rules and log lines, a save
// after each change, unreadable files set aside, and saves that fail without harm.

#include "progression/data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/world.h"
#include "progression/file_load_and_save.h"
#include "progression/save_file_format.h"
#include "save_test_support.h"
#include "support/world_fixture.h"

namespace {

using padvinder::CollectibleSerializable;
using padvinder::DataManager;
using padvinder::FileLoadAndSave;
using padvinder::SaveFileFormat;
using save_test::PlayerDataSerializable;
using World = PlayerDataSerializable::WorldsName;
namespace fs = std::filesystem;

// Exercises DataManager against real files in temporary directories. A test may first place a save
// file, then starts a world with a manager on it, calls operations, and compares three things: the
// record in memory, the record decoded from disk, and the exact log lines. Start called again acts
// as a restart of the game, because the data directory outlives the world. Loading or creating the
// save happens while the component is being added, so results can be checked without stepping a
// frame. References to a manager end with its world.
class DataManagerTest : public ::testing::Test {
 protected:
  // Ends the world while the log capture and both directories still exist, so whatever it does on
  // the way out has them available.
  ~DataManagerTest() override { world.reset(); }

  // A world over the data directory, without a DataManager yet.
  engine::World& MakeWorld() {
    // The old world must be gone before the new one is built. With the assignment alone, the new
    // world would be constructed while the old one and its manager were still alive.
    world.reset();
    world = std::make_unique<engine::World>(engine::WorldOptions{content.Path(), data.Path(), 1});
    return *world;
  }
  DataManager& AddManager() { return world->CreateObject("DataManager").AddComponent<DataManager>(); }
  // Replaces the world, so a reference returned by an earlier call is no longer valid; copy what
  // is needed before calling it again.
  DataManager& Start() {
    MakeWorld();
    return AddManager();
  }

  [[nodiscard]] fs::path SaveFile() const { return data.Path() / "playerDataSaved08.gd"; }
  // Decodes the file directly, without asking the manager, so it shows what was really written. In
  // a function that returns a value ASSERT cannot be used, so an unreadable file records a failure
  // and yields a default record.
  [[nodiscard]] PlayerDataSerializable OnDisk() const {
    const SaveFileFormat::Decoded d = SaveFileFormat::Decode(save_test::ReadBytes(SaveFile()));
    EXPECT_TRUE(d.Data) << d.Error;
    return d.Data.value_or(PlayerDataSerializable{});
  }
  void WriteSave(const PlayerDataSerializable& record) const {
    ASSERT_TRUE(FileLoadAndSave::SaveFile(record, data.Path(), "playerDataSaved08"));
  }
  [[nodiscard]] std::vector<fs::path> SetAsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(data.Path())) {
      // rfind with start position 0 can match only at the beginning, which makes this a test for
      // the prefix; what follows the prefix differs from file to file.
      if (entry.path().filename().string().rfind("playerDataSaved08.gd.corrupt-", 0) == 0)
        found.push_back(entry.path());
    }
    return found;
  }
  // Runs `change` and tells whether it wrote the save file.
  bool Saves(const std::function<void()>& change) {
    // Removing the file first makes its existence afterwards proof of a write, even one with
    // identical content. If `change` saves nothing, the file stays missing, so OnDisk is of no use
    // until another change has saved.
    fs::remove(SaveFile());
    change();
    return fs::exists(SaveFile());
  }

  // Declared first and so destroyed last: it catches the log lines of each world the test starts.
  engine::LogCapture log;
  testing_support::TempDir content;
  testing_support::TempDir data;
  std::unique_ptr<engine::World> world;
};

// --- start-up ---

TEST_F(DataManagerTest, AFirstRunMakesANewSave) {
  // Set between making the world and adding the manager, because the manager clears it while
  // starting.
  MakeWorld().Preferences().SetInt("OrionStarted", 1);
  DataManager& m = AddManager();
  EXPECT_EQ(DataManager::INSTANCE.Get(), &m);
  // The entire log is compared, so the two lines must come in this order and nothing may be added
  // to them.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"File playerDataSaved08 does not exist",
                                                   "Save doesn't exists, creating one now"}));
  EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Warning);
  EXPECT_FALSE(world->Preferences().HasKey("OrionStarted"));

  const PlayerDataSerializable d = OnDisk();
  EXPECT_EQ(d, m.PlayerData());
  EXPECT_EQ(d.OrionUnlockedLevels, 1);
  EXPECT_EQ(d.KalambiUnlockedLevels, 0);
  EXPECT_EQ(d.TistiUnlockedLevels, 0);
  // The dictionary repeats the three counts above: one open level in Orion and none elsewhere.
  EXPECT_EQ(d.WorldDico, (std::map<World, std::int32_t>{{World::Orion, 1}, {World::Kalambi, 0}, {World::Tisti, 0}}));
  EXPECT_EQ(d.CameraSensitivity, 150.0f);
  EXPECT_EQ(d.Volume, 1.0f);
  EXPECT_TRUE(d.FirstStart);
  EXPECT_EQ(d.Rank, PlayerDataSerializable::PlayerRank::Kadet);
  EXPECT_EQ(d.Score, 0);
  // The name and the four colours are optional and start out unset, which is different from an
  // empty name or a black colour.
  EXPECT_FALSE(d.Name);
  EXPECT_FALSE(d.HairColor || d.SkinColor || d.HairGirlColor || d.SkinGirlColor);
  EXPECT_TRUE(d.Collectibles.empty());
  EXPECT_TRUE(d.ScoreDico.empty());
  EXPECT_EQ(d, DataManager::NewSave());
}

TEST_F(DataManagerTest, ASaveIsReadOnceAndKept) {
  save_test::RandomRecords records(1);
  const PlayerDataSerializable saved = records.Next();
  WriteSave(saved);
  MakeWorld().Preferences().SetInt("OrionStarted", 1);
  DataManager& m = AddManager();
  EXPECT_TRUE(save_test::SameRecord(m.PlayerData(), saved));
  // Loading an existing save is silent; a line here would mean that it was rejected or replaced.
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_TRUE(world->Preferences().HasKey("OrionStarted")) << "only a new save forgets it";
}

TEST_F(DataManagerTest, EveryMemberComesBackAfterARestart) {
  DataManager& m = Start();
  m.SetPlayerName("Zoë");
  m.SetPlayerRank(4);
  m.SetPlayerSex(1);
  m.SetScore(9000);
  // The alpha of 0.5 is given on purpose: only red, green and blue are kept, and the colour comes
  // back with alpha 1.
  m.SetHairColor(engine::Color(0.1f, 0.2f, 0.3f, 0.5f), 2);
  m.SetSkinGirlColor(engine::Color(1, 1, 1), 5);
  m.SetFirstStart(false);
  m.SetInvertedYControls(true);
  m.SetARMode(true);
  m.SetCameraSensitivity(99.5f);
  m.SetVolume(0.25f);
  m.AddCollectible(CollectibleSerializable("Totem", 7, true));
  m.UnlockNextLevel("01_Orion_01");
  m.SetScoreLevel("01_Orion_01", 321);
  // A copy and not a reference, since the next Start destroys the world that holds `m`.
  const PlayerDataSerializable before = m.PlayerData();
  DataManager& again = Start();
  EXPECT_EQ(again.PlayerData(), before);
  EXPECT_EQ(again.GetPlayerName(), "Zoë");
  EXPECT_EQ(again.GetHairColorID(), 2);
  EXPECT_EQ(again.PlayerData().HairColor->GetColor().a, 1.0f);
  EXPECT_EQ(again.PlayerData().HairColor, padvinder::SerializableColor(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(again.GetGirlSkinColorID(), 5);
  // This colour was not set above, and it must still be unset after the round trip, not turned
  // into some default.
  EXPECT_FALSE(again.PlayerData().SkinColor);
}

TEST_F(DataManagerTest, ASecondInstanceRemovesItself) {
  DataManager& first = Start();
  // Drops the start-up lines of the first manager so that the comparison sees the newcomer's line
  // alone.
  log.Clear();
  AddManager();
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Already Exists"});
  // The newcomer reports itself at once, but its removal is checked after a frame has run.
  world->StepFrames(1);
  EXPECT_EQ(DataManager::INSTANCE.Get(), &first);
  std::size_t managers = world->FindObjectsOfType<DataManager>().size();
  EXPECT_EQ(managers, 1u);
}

TEST_F(DataManagerTest, AnUnreadableSaveIsSetAsideBeforeANewOne) {
  const std::string garbage = "not a save at all";
  data.Write("playerDataSaved08.gd", garbage);
  DataManager& m = Start();
  const std::vector<fs::path> aside = SetAsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  // The damaged file is preserved byte for byte, so its content can still be recovered.
  EXPECT_EQ(save_test::ReadBytes(aside[0]), garbage);
  // The error takes the place of the "does not exist" warning of a first run; the line about
  // creating a save follows as usual.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].Text.find("cannot be read (not a .NET binary stream"), std::string::npos)
      << log.Lines()[0].Text;
  // The message names the file that was put aside, so it can be found from the log.
  EXPECT_NE(log.Lines()[0].Text.find(aside[0].string()), std::string::npos);
  EXPECT_EQ(log.Lines()[1].Text, "Save doesn't exists, creating one now");
  EXPECT_EQ(OnDisk(), m.PlayerData());
  EXPECT_EQ(m.PlayerData(), DataManager::NewSave());

  // A second damaged file gets a name of its own.
  data.Write("playerDataSaved08.gd", garbage + "!");
  Start();
  // Both files are there: the second one did not overwrite the first, although both were made from
  // the same save name.
  EXPECT_EQ(SetAsideFiles().size(), 2u);
}

TEST_F(DataManagerTest, AFileHoldingAnotherObjectIsSetAsideToo) {
  // The stream itself can be decoded, but its root is not the player record, so the reason differs
  // from that for garbage.
  data.Write("playerDataSaved08.gd", save_test::DotNet("color_root"));
  Start();
  ASSERT_EQ(SetAsideFiles().size(), 1u);
  EXPECT_NE(log.Lines()[0].Text.find("not a PlayerDataSerializable"), std::string::npos);
}

TEST_F(DataManagerTest, ADotNetSaveIsTakenOver) {
  data.Write("playerDataSaved08.gd", save_test::DotNet("full"));
  DataManager& m = Start();
  EXPECT_EQ(m.GetPlayerRank(), 7);
  EXPECT_EQ(m.GetLevelScore("03_Tisti_06"), 3222);
  // An empty log shows that the file was accepted as it is: it was not set aside and no new save
  // was made.
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(DataManagerTest, WithoutADataDirectoryTheRecordLivesInMemory) {
  // Built by hand because MakeWorld passes the data directory; here that path is empty.
  world = std::make_unique<engine::World>(engine::WorldOptions{content.Path(), {}, 1});
  DataManager& m = AddManager();
  m.SetScore(5);
  EXPECT_EQ(m.GetScore(), 5);
  // The log still holds just the two start-up lines after SetScore, so having nowhere to save is
  // not reported as an error.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"File playerDataSaved08 does not exist",
                                                   "Save doesn't exists, creating one now"}));
}

// --- saves that fail ---

TEST_F(DataManagerTest, AFailedSaveIsLoggedAndTriedAgain) {
  DataManager& m = Start();
  fs::remove(SaveFile());
  // The directory occupies the name of the save file while the folder around it stays writable.
  // The failure therefore comes at the last step, the rename, after a temporary file could be
  // written.
  fs::create_directory(SaveFile());  // nothing can be renamed over a directory
  log.Clear();
  m.SetScore(10);
  // A failed save does not undo the change in memory.
  EXPECT_EQ(m.GetScore(), 10);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].Text.find("could not be saved"), std::string::npos) << log.Lines()[0].Text;
  m.SetVolume(0.5f);
  // The second failing change is reported as well, so the log grows from one line to two.
  EXPECT_EQ(log.Lines().size(), 2u);
  for (const auto& entry : fs::directory_iterator(data.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "a temporary file was left";
  }

  fs::remove(SaveFile());
  m.SetFirstStart(false);  // the next change saves everything
  // SetFirstStart touched neither value, yet both arrive, because a save writes the complete
  // record and not just the latest change.
  EXPECT_EQ(OnDisk().Score, 10);
  EXPECT_EQ(OnDisk().Volume, 0.5f);
}

TEST_F(DataManagerTest, AFailedSaveIsTriedAgainWhenTheGamePauses) {
  DataManager& m = Start();
  const fs::path moved = data.Path().string() + "-away";
  fs::rename(data.Path(), moved);
  // A plain file now stands where the directory was, so the save cannot be written there, nor can
  // the directory simply be made again.
  std::ofstream(data.Path()) << "a file where the directory was";
  m.SetScore(77);
  EXPECT_EQ(log.Lines().back().Level, engine::LogLevel::Error);
  // The plain file has to go first, otherwise the directory could not be moved back to its name.
  fs::remove(data.Path());
  fs::rename(moved, data.Path());
  // No value changes after the failure, so the pause alone must bring the 77 to disk.
  world->ApplicationPause(true);
  EXPECT_EQ(OnDisk().Score, 77);
}

// --- unlocking ---

struct UnlockCase {
  const char* Scene;
  int Orion, Kalambi, Tisti;                 // counts before
  int AfterOrion, AfterKalambi, AfterTisti;  // and after
  bool NewOrion, NewKalambi, NewTisti;       // new-level flags after
  std::vector<std::string> Log;
};

TEST_F(DataManagerTest, WinningALevelOpensTheNext) {
  // The number at the end of the scene name is compared with the world's count, and a level opens
  // when they are equal: 01_Orion_03 with 3 open gives 4, with 4 open nothing changes. A sixth
  // level looks to the next world instead and counts as number 0, so 01_Orion_06 opens the first
  // Kalambi level when that count is 0 and does nothing when it is 3. 03_Tisti_06 has no next
  // world, so just one line is logged.
  const UnlockCase cases[] = {
      {"01_Orion_03",
       3,
       0,
       0,
       4,
       0,
       0,
       true,
       false,
       false,
       {"Current scene number : 3", "Unlocked scenes : 3", "Unlock next level"}},
      {"01_Orion_03", 4, 0, 0, 4, 0, 0, false, false, false, {"Current scene number : 3", "Unlocked scenes : 4"}},
      {"01_Orion_01",
       1,
       0,
       0,
       2,
       0,
       0,
       true,
       false,
       false,
       {"Current scene number : 1", "Unlocked scenes : 1", "Unlock next level"}},
      {"01_Orion_05",
       5,
       0,
       0,
       6,
       0,
       0,
       true,
       false,
       false,
       {"Current scene number : 5", "Unlocked scenes : 5", "Unlock next level"}},
      {"01_Orion_06",
       6,
       0,
       0,
       6,
       1,
       0,
       false,
       true,
       false,
       {"Current scene number : 0", "Unlocked scenes : 0", "Unlock next level"}},
      {"01_Orion_06", 6, 3, 0, 6, 3, 0, false, false, false, {"Current scene number : 0", "Unlocked scenes : 3"}},
      {"02_Kalambi_02",
       6,
       2,
       0,
       6,
       3,
       0,
       false,
       true,
       false,
       {"Current scene number : 2", "Unlocked scenes : 2", "Unlock next level"}},
      {"02_Kalambi_01", 6, 3, 0, 6, 3, 0, false, false, false, {"Current scene number : 1", "Unlocked scenes : 3"}},
      {"02_Kalambi_06",
       6,
       6,
       0,
       6,
       6,
       1,
       false,
       false,
       true,
       {"Current scene number : 0", "Unlocked scenes : 0", "Unlock next level"}},
      {"03_Tisti_04",
       6,
       6,
       4,
       6,
       6,
       5,
       false,
       false,
       true,
       {"Current scene number : 4", "Unlocked scenes : 4", "Unlock next level"}},
      {"03_Tisti_06", 6, 6, 6, 6, 6, 6, false, false, false, {"Current scene number : 0"}},
      {"Bonus_5",
       5,
       0,
       0,
       6,
       0,
       0,
       true,
       false,
       false,  // no world in the name: Orion
       {"Current scene number : 5", "Unlocked scenes : 5", "Unlock next level"}},
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(std::string(c.Scene) + " from " + std::to_string(c.Orion) + "/" + std::to_string(c.Kalambi) + "/" +
                 std::to_string(c.Tisti));
    // Only the three counts are set; WorldDico keeps the values of a new save and may disagree
    // with them, as with Orion 6 against an entry of 1.
    PlayerDataSerializable d = DataManager::NewSave();
    d.OrionUnlockedLevels = c.Orion;
    d.KalambiUnlockedLevels = c.Kalambi;
    d.TistiUnlockedLevels = c.Tisti;
    WriteSave(d);
    DataManager& m = Start();
    log.Clear();
    // The record is saved after a win even when no level was opened, which also makes OnDisk
    // usable at the end of the loop.
    EXPECT_TRUE(Saves([&] { m.UnlockNextLevel(c.Scene); }));
    EXPECT_EQ(log.Texts(), c.Log);
    EXPECT_EQ(m.GetUnlockLevel(World::Orion), c.AfterOrion);
    EXPECT_EQ(m.GetUnlockLevel(World::Kalambi), c.AfterKalambi);
    EXPECT_EQ(m.GetUnlockLevel(World::Tisti), c.AfterTisti);
    EXPECT_EQ(m.GetNewLevelUnlock(World::Orion), c.NewOrion);
    EXPECT_EQ(m.GetNewLevelUnlock(World::Kalambi), c.NewKalambi);
    EXPECT_EQ(m.GetNewLevelUnlock(World::Tisti), c.NewTisti);
    // The dictionary copy follows a count that changed.
    const auto& dico = m.PlayerData().WorldDico;
    // Checked only after a change, since an untouched entry still has its new-save value and not
    // the count of the case.
    if (c.AfterKalambi != c.Kalambi) {
      EXPECT_EQ(dico.at(World::Kalambi), c.AfterKalambi);
    }
    if (c.AfterOrion != c.Orion) {
      EXPECT_EQ(dico.at(World::Orion), c.AfterOrion);
    }
    EXPECT_EQ(OnDisk(), m.PlayerData());
  }
}

TEST_F(DataManagerTest, ASceneNameWithoutANumberUnlocksNothing) {
  DataManager& m = Start();
  log.Clear();
  // Nothing follows the last underscore, so no level number can be read. The count stays at 1 and
  // an error is logged, but the save is still written.
  EXPECT_TRUE(Saves([&] { m.UnlockNextLevel("01_Orion_"); }));
  EXPECT_EQ(m.GetUnlockLevel(World::Orion), 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
}

TEST_F(DataManagerTest, UnlockingFirstAndAllLevels) {
  DataManager& m = Start();
  EXPECT_TRUE(Saves([&] { m.UnlockAllLevels(); }));
  for (const World w : {World::Orion, World::Kalambi, World::Tisti}) {
    EXPECT_EQ(m.GetUnlockLevel(w), 6);
    EXPECT_EQ(m.PlayerData().WorldDico.at(w), 6);
    EXPECT_TRUE(m.GetUnlockWorld(w));
  }
  // Sets Orion's count back from 6 to 1, yet leaves the dictionary entry at 6: the count is
  // assigned, whereas an entry is added only where none exists.
  EXPECT_TRUE(Saves([&] { m.UnlockFirstLevel(); }));
  EXPECT_EQ(m.GetUnlockLevel(World::Orion), 1);
  EXPECT_EQ(m.PlayerData().WorldDico.at(World::Orion), 6) << "an existing entry stays";
}

TEST_F(DataManagerTest, UnlockingTheFirstLevelAddsMissingWorldEntries) {
  // A default record and not NewSave, so that Orion and Tisti have no entry yet. The existing 4
  // for Kalambi must survive while the other two are filled in with 1 and 0.
  PlayerDataSerializable d;
  d.WorldDico[World::Kalambi] = 4;
  WriteSave(d);
  DataManager& m = Start();
  m.UnlockFirstLevel();
  EXPECT_EQ(m.PlayerData().WorldDico,
            (std::map<World, std::int32_t>{{World::Orion, 1}, {World::Kalambi, 4}, {World::Tisti, 0}}));
}

TEST_F(DataManagerTest, WorldsOutsideTheEnumerationHaveNothing) {
  DataManager& m = Start();
  // Everything is unlocked and Orion's flag is set first. If an unknown value were treated as one
  // of the real worlds, the checks below would see 6 or true instead of 0 and false.
  m.UnlockAllLevels();
  m.SetNewLevelUnlock(true, World::Orion);
  for (const int value : {3, -1, 100}) {
    const auto w = static_cast<World>(value);
    EXPECT_EQ(m.GetUnlockLevel(w), 0);
    EXPECT_FALSE(m.GetUnlockWorld(w));
    EXPECT_FALSE(m.GetNewLevelUnlock(w));
    const PlayerDataSerializable before = m.PlayerData();
    // Setting the flag of an unknown world still writes the file, but the record is the same as
    // before.
    EXPECT_TRUE(Saves([&] { m.SetNewLevelUnlock(true, w); }));
    EXPECT_EQ(m.PlayerData(), before);
  }
}

TEST_F(DataManagerTest, NewLevelFlagsPerWorld) {
  DataManager& m = Start();
  m.SetNewLevelUnlock(true, World::Tisti);
  EXPECT_TRUE(m.GetNewLevelUnlock(World::Tisti));
  EXPECT_FALSE(m.GetNewLevelUnlock(World::Orion));
  EXPECT_TRUE(Saves([&] { m.SetNewLevelUnlock(false, World::Tisti); }));
  EXPECT_FALSE(OnDisk().NewTistiLevelUnlock);
  // A world is open when it has at least one level: a new save has 0 for Kalambi and 1 for Orion.
  // The new-level flags set above play no part in this.
  EXPECT_FALSE(m.GetUnlockWorld(World::Kalambi));
  EXPECT_TRUE(m.GetUnlockWorld(World::Orion));
}

// --- level scores ---

TEST_F(DataManagerTest, ALevelKeepsItsBestScore) {
  DataManager& m = Start();
  log.Clear();
  int gain = 0;
  // The return value is the gain over the stored best. With nothing stored, the full 500 is gained
  // and no "Current score" line is logged.
  EXPECT_TRUE(Saves([&] { gain = m.SetScoreLevel("01_Orion_01", 500); }));
  EXPECT_EQ(gain, 500);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Added score : 500"});
  log.Clear();
  // A lower score gains 0 and is not saved. Saves has removed the file by then, so it stays
  // missing until the 650 below is written.
  EXPECT_FALSE(Saves([&] { gain = m.SetScoreLevel("01_Orion_01", 400); }));
  EXPECT_EQ(gain, 0);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Current score : 500"});
  EXPECT_EQ(m.GetLevelScore("01_Orion_01"), 500);
  log.Clear();
  // An equal score counts as no improvement.
  EXPECT_FALSE(Saves([&] { gain = m.SetScoreLevel("01_Orion_01", 500); }));
  EXPECT_EQ(gain, 0);
  log.Clear();
  EXPECT_TRUE(Saves([&] { gain = m.SetScoreLevel("01_Orion_01", 650); }));
  // 650 - 500 = 150, the difference and not the new score.
  EXPECT_EQ(gain, 150);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Current score : 500", "Added score : 150"}));
  EXPECT_EQ(m.GetLevelScore("01_Orion_01"), 650);
  EXPECT_EQ(OnDisk().ScoreDico.at("01_Orion_01"), 650);
  // A level without a stored score reads as 0.
  EXPECT_EQ(m.GetLevelScore("01_Orion_02"), 0);
}

// --- collectibles ---

TEST_F(DataManagerTest, ACollectibleIsStoredOnce) {
  DataManager& m = Start();
  log.Clear();
  EXPECT_TRUE(Saves([&] { m.AddCollectible(CollectibleSerializable("Totem", 3, false)); }));
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"adding collectible, now : 1"});
  // Kept to compare with a later save and show that the refused duplicate left no trace.
  const std::string file = save_test::ReadBytes(SaveFile());
  log.Clear();
  // The same ID, now owned: the stored one (not owned) stays, the file is not written.
  EXPECT_FALSE(Saves([&] { m.AddCollectible(CollectibleSerializable("Totem", 3, true)); }));
  EXPECT_TRUE(log.Texts().empty());
  ASSERT_EQ(m.PlayerData().Collectibles.size(), 1u);
  EXPECT_FALSE(m.PlayerData().Collectibles[0].Owned);
  // Sets the score to the value it already has. This changes nothing but forces a save, which is
  // needed because the refused addition left no file behind.
  m.SetScore(m.GetScore());
  EXPECT_EQ(save_test::ReadBytes(SaveFile()), file);

  m.AddCollectible(CollectibleSerializable("Artefact", 4, true));
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"adding collectible, now : 2"});
}

TEST_F(DataManagerTest, OwnedCollectibles) {
  DataManager& m = Start();
  m.AddCollectible(CollectibleSerializable("A", 1, true));
  m.AddCollectible(CollectibleSerializable("B", 2, false));
  m.AddCollectible(CollectibleSerializable("C", 3, true));
  // The unowned B is left out and the others keep the order in which they were added.
  const std::vector<CollectibleSerializable> owned = m.GetOwnedCollectibles();
  ASSERT_EQ(owned.size(), 2u);
  EXPECT_EQ(owned[0].ID, 1);
  EXPECT_EQ(owned[1].ID, 3);
  log.Clear();
  EXPECT_TRUE(m.CheckCollectibleOwned(3));
  EXPECT_FALSE(m.CheckCollectibleOwned(2));
  // ID 9 was not added at all; it gets the same answer and the same log line as one that is stored
  // but not owned.
  EXPECT_FALSE(m.CheckCollectibleOwned(9));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Collectible is owned !", "Collectible is NOT owned !",
                                                   "Collectible is NOT owned !"}));
}

// --- the other operations ---

struct Setter {
  const char* Name;
  std::function<void(DataManager&)> Call;
  std::function<bool(const DataManager&)> Took;
  std::vector<std::string> Log;
};

TEST_F(DataManagerTest, EverySetterSavesAndLogsItsLine) {
  // The empty name is a case of its own: it must be stored as an empty string and not as an unset
  // name. The X and Y control setters share one log text, with the value written as True or False.
  const Setter setters[] = {
      {"SetPlayerName",
       [](DataManager& m) { m.SetPlayerName("Anna"); },
       [](const DataManager& m) { return m.GetPlayerName() == "Anna"; },
       {}},
      {"SetPlayerName empty",
       [](DataManager& m) { m.SetPlayerName(""); },
       [](const DataManager& m) { return m.PlayerData().Name == std::string(); },
       {}},
      {"SetPlayerRank",
       [](DataManager& m) { m.SetPlayerRank(9); },
       [](const DataManager& m) { return m.GetPlayerRank() == 9; },
       {}},
      {"SetPlayerSex",
       [](DataManager& m) { m.SetPlayerSex(1); },
       [](const DataManager& m) { return m.GetPlayerSex() == 1; },
       {"Changed player sex"}},
      {"SetScore",
       [](DataManager& m) { m.SetScore(1234); },
       [](const DataManager& m) { return m.GetScore() == 1234; },
       {}},
      {"SetHairColor",
       [](DataManager& m) { m.SetHairColor(engine::Color(1, 0, 0), 3); },
       [](const DataManager& m) { return m.GetHairColorID() == 3 && m.PlayerData().HairColor->R == 1; },
       {"Changed hair color"}},
      {"SetSkinColor",
       [](DataManager& m) { m.SetSkinColor(engine::Color(0, 1, 0), 4); },
       [](const DataManager& m) { return m.GetSkinColorID() == 4 && m.PlayerData().SkinColor->G == 1; },
       {"Changed skin color"}},
      {"SetHairGirlColor",
       [](DataManager& m) { m.SetHairGirlColor(engine::Color(0, 0, 1), 5); },
       [](const DataManager& m) { return m.GetGirlHairColorID() == 5 && m.PlayerData().HairGirlColor->B == 1; },
       {"Changed girl hair color"}},
      {"SetSkinGirlColor",
       [](DataManager& m) { m.SetSkinGirlColor(engine::Color(0.5f, 0, 0), 6); },
       [](const DataManager& m) { return m.GetGirlSkinColorID() == 6 && m.PlayerData().SkinGirlColor->R == 0.5f; },
       {"Changed girl skin color"}},
      {"SetFirstStart",
       [](DataManager& m) { m.SetFirstStart(false); },
       [](const DataManager& m) { return !m.GetFirstStart(); },
       {}},
      {"SetInvertedXControls",
       [](DataManager& m) { m.SetInvertedXControls(true); },
       [](const DataManager& m) { return m.GetInvertedXControls(); },
       {"Changed inverted controls : True"}},
      {"SetInvertedYControls",
       [](DataManager& m) { m.SetInvertedYControls(false); },
       [](const DataManager& m) { return !m.GetInvertedYControls(); },
       {"Changed inverted controls : False"}},
      {"SetARMode", [](DataManager& m) { m.SetARMode(true); }, [](const DataManager& m) { return m.GetARMode(); }, {}},
      {"SetCameraSensitivity",
       [](DataManager& m) { m.SetCameraSensitivity(42.5f); },
       [](const DataManager& m) { return m.GetCameraSensitivity() == 42.5f; },
       {}},
      {"SetVolume",
       [](DataManager& m) { m.SetVolume(0.75f); },
       [](const DataManager& m) { return m.GetVolume() == 0.75f; },
       {}},
  };
  // The cases run one after another on the same manager, so each save also contains what the
  // earlier setters left.
  DataManager& m = Start();
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.Name);
    log.Clear();
    // This also demands a write from setters that log nothing.
    EXPECT_TRUE(Saves([&] { s.Call(m); }));
    EXPECT_TRUE(s.Took(m));
    EXPECT_EQ(log.Texts(), s.Log);
    EXPECT_EQ(OnDisk(), m.PlayerData());
  }
  EXPECT_FALSE(m.GetAllLevelDone());
}

TEST_F(DataManagerTest, RanksAndSexesThatDoNotExistAreRefused) {
  DataManager& m = Start();
  // Valid values other than those of a new save come first, so a refused call that reset or
  // clamped the value would show below.
  m.SetPlayerRank(3);
  m.SetPlayerSex(1);
  log.Clear();
  // Ten is the first rank past the upper end, as the setter test stores 9; -1 covers the lower
  // end. A refused value is not saved.
  EXPECT_FALSE(Saves([&] { m.SetPlayerRank(10); }));
  EXPECT_FALSE(Saves([&] { m.SetPlayerRank(-1); }));
  EXPECT_FALSE(Saves([&] { m.SetPlayerSex(4); }));
  EXPECT_EQ(m.GetPlayerRank(), 3);
  EXPECT_EQ(m.GetPlayerSex(), 1);
  // One warning for each of the three refused calls and nothing else.
  EXPECT_EQ(log.Lines().size(), 3u);
  for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.Level, engine::LogLevel::Warning);
}

}  // namespace
