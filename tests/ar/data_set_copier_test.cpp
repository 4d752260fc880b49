// The data-set copier: a copy when none was made, the fingerprint that asks for a new copy when
// the shipped data sets change, nothing at all with Split off.

#include <gtest/gtest.h>

#include "level/data_set_copier.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace ar_test {
namespace {

using padvinder::DataSetCopier;

class CopierTest : public ::testing::Test {
 protected:
  CopierTest() {
    Content.Write("AR/Kaart.xml", "<xml/>");
    Content.Write("AR/Kaart.dat", "features");
    Content.Write("sync/model", "m");
    Content.Write("sync/en-us-ptm/sub", "s");
  }
  // A new run: a world over the content and data folders with a copier in its first scene.
  void Run(bool split = true) {
    // The old world goes before the new one is built: plain assignment would construct the second
    // first, and two worlds would be open over the same folders.
    World.reset();
    World = std::make_unique<engine::World>(engine::WorldOptions{Content.Path(), Data.Path(), 1});
    engine::GameObject& object = World->CreateObject("Copier");
    // The object stays inactive until its fields are set, so the copier comes to life with Split
    // and the names in place and not with its defaults.
    object.SetActive(false);
    DataSetCopier& copier = object.AddComponent<DataSetCopier>();
    copier.Split = split;
    copier.dataSetName = {"Kaart"};
    copier.soundSetName = {"model"};
    copier.soundSetNameSub = {"sub"};
    object.SetActive(true);
    World->StepFrames(3);
  }
  [[nodiscard]] bool Copied(const std::string& file) const { return std::filesystem::exists(Data.Path() / file); }

  testing_support::TempDir Content;
  testing_support::TempDir Data;
  // Declared after the two folders, so it is destroyed before them.
  std::unique_ptr<engine::World> World;
  engine::LogCapture Log;
};

TEST_F(CopierTest, WithoutAFormerCopyItCopiesEverythingAndStoresAnEmptyFingerprint) {
  Run();
  for (const char* file : {"Kaart.dat", "Kaart.xml", "sync/model", "sync/en-us-ptm/sub"})
    EXPECT_TRUE(Copied(file)) << file;
  // A missing key would give "none", so this also proves that the key was written.
  EXPECT_EQ(World->Preferences().GetString(DataSetCopier::PresentKey, "none"), "");
  EXPECT_TRUE(Log.Contains("Dataset not present, starting dataset copying routine"));
  EXPECT_TRUE(Log.Contains("DataSet succesfully copied to SD Card"));
  EXPECT_FALSE(Log.Contains("New dataset UID: ")) << "no fingerprint without the preference";
}

TEST_F(CopierTest, TheNextStartFindsADifferentFingerprintAndCopiesOnceMore) {
  Run();
  // With the copy removed, the file can be there again only if the next run copies it.
  std::filesystem::remove(Data.Path() / "Kaart.dat");
  Run();
  EXPECT_TRUE(Log.Contains("New dataset UID is different from old dataset UID. Refresh needed."));
  EXPECT_TRUE(Copied("Kaart.dat"));
  const std::string stored = World->Preferences().GetString(DataSetCopier::PresentKey);
  EXPECT_EQ(stored.rfind("Kaart_", 0), 0u) << stored;
  // The same removal now proves the opposite: the second run stored a real fingerprint, so the
  // third leaves the gap.
  std::filesystem::remove(Data.Path() / "Kaart.dat");
  Run();
  EXPECT_FALSE(Copied("Kaart.dat")) << "the fingerprint matches: nothing to copy";
}

TEST_F(CopierTest, AMissingShippedDataSetAsksForARefresh) {
  Run();
  // The first run stores no real fingerprint; this one does, so the third run starts from a
  // settled state.
  Run();
  std::filesystem::remove(Content.Path() / "AR" / "Kaart.xml");
  Run();
  EXPECT_TRUE(Log.Contains("Source file " + Content.Path().string() + "/AR/Kaart.xml doesn't exist. Refresh needed."));
  EXPECT_TRUE(Log.Contains("Removing dataSetsPresent key"));
}

TEST_F(CopierTest, WithSplitOffNothingHappens) {
  // The shipped files are in place, so only Split can hold the copy back.
  Run(false);
  EXPECT_FALSE(Copied("Kaart.dat"));
  EXPECT_FALSE(World->Preferences().HasKey(DataSetCopier::PresentKey));
  EXPECT_FALSE(Log.Contains("Dataset copying scene launched"));
}

}  // namespace
}  // namespace ar_test
