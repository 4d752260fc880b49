// Reading and writing files on disk: only regular files, never more than a limit, and the
// crash-safe write never replaces what is not a regular file.

#include "platform/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/preferences.h"
#include "support/world_fixture.h"

namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

// Each test starts with one regular file and three entries that are not: a pipe, a folder and a
// link to a device. One test below counts the directory's entries, so an entry added here changes
// that number too.
class FileKindsTest : public ::testing::Test {
 protected:
  FileKindsTest() {
    dir.Write("text.txt", "12345");
    // ASSERT_* returns from its function, which a constructor does not allow, so a failed mkfifo
    // is reported with EXPECT and the test runs on.
    EXPECT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir.Path() / "folder");
    fs::create_symlink("/dev/zero", dir.Path() / "zero");
  }
  [[nodiscard]] fs::path At(const std::string& name) const { return dir.Path() / name; }

  testing_support::TempDir dir;
};

TEST_F(FileKindsTest, ReadsOnlyWholeRegularFilesWithinTheLimit) {
  struct Case {
    const char* file;
    std::uintmax_t limit;
    const char* error;  // nullptr: read
  };
  // The limit is inclusive: the five bytes of text.txt are read with a limit of 5 and refused with
  // 4.
  const Case cases[] = {
      {"text.txt", 5, nullptr},
      {"text.txt", 4, "5 bytes, more than the 4 allowed"},
      {"missing.txt", 100, "No such file or directory"},
      {"fifo", 100, "not a regular file"},  // would block for a writer if opened blind
      {"folder", 100, "not a regular file"},
      {"zero", 100, "not a regular file"},  // a device without end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    const auto text = engine::Files::ReadBounded(At(c.file), c.limit, &error);
    if (c.error == nullptr) {
      EXPECT_EQ(text.value_or("(nothing)"), "12345") << error;
    } else {
      EXPECT_FALSE(text);
      // The message is the full path, a colon and the reason, compared exactly.
      EXPECT_EQ(error, At(c.file).string() + ": " + c.error);
    }
  }
}

TEST_F(FileKindsTest, AtomicWriteReplacesOnlyRegularFilesAndFollowsLinksToThem) {
  // A relative target resolves from the link's own directory, so this points at the text.txt
  // beside it.
  fs::create_symlink("text.txt", At("link"));
  fs::create_symlink("nowhere", At("dangling"));
  fs::create_symlink("fifo", At("fifo-link"));
  for (const char* name : {"fifo", "folder", "zero", "dangling", "fifo-link"}) {
    SCOPED_TRACE(name);
    // symlink_status looks at the link and not at its target, so a link swapped for a regular file
    // would show up as a changed type.
    const fs::file_type before = fs::symlink_status(At(name)).type();
    std::string error;
    EXPECT_FALSE(engine::Files::WriteAtomic(At(name), "new", &error));
    EXPECT_THAT(error, HasSubstr("will not replace " + At(name).string()));
    EXPECT_EQ(fs::symlink_status(At(name)).type(), before) << "left as it was";
  }
  std::string error;
  ASSERT_TRUE(engine::Files::WriteAtomic(At("link"), "through the link", &error)) << error;
  // The link survives and the new text lands in its target.
  EXPECT_TRUE(fs::is_symlink(At("link")));
  EXPECT_EQ(engine::Files::ReadAll(At("text.txt")).value_or(""), "through the link");
  // Four entries from the constructor and the three links made above give 7; a leftover temporary
  // file would make it 8.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 7u) << "no temporary file is left behind";
}

TEST_F(FileKindsTest, PreferencesThatAreNoRegularFileAreNeitherReadNorReplaced) {
  for (const char* name : {"fifo", "zero"}) {
    SCOPED_TRACE(name);
    // The capture is made before the preferences because the message is logged while they are
    // constructed.
    engine::LogCapture log;
    engine::Preferences prefs(At(name));  // returns at once, and without gigabytes
    prefs.SetInt("OrionStarted", 1);
    EXPECT_EQ(prefs.GetInt("OrionStarted"), 1) << "kept in memory";
    ASSERT_EQ(log.Lines().size(), 1u) << testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Lines()[0].Text, "Preferences not read: " + At(name).string() +
                                       ": not a regular file; they are kept in memory for this run");
    EXPECT_NE(fs::symlink_status(At(name)).type(), fs::file_type::regular);
  }
}

TEST_F(FileKindsTest, PreferencesFarLongerThanAnyAreSetAside) {
  // The two braces put the file two bytes over the limit. Spaces inside an object are valid JSON,
  // so only the length can be the reason for refusing it.
  dir.Write("preferences.json", "{" + std::string(engine::Files::MaxPreferencesBytes, ' ') + "}");
  engine::LogCapture log;
  engine::Preferences prefs(At("preferences.json"));
  EXPECT_FALSE(fs::exists(At("preferences.json")));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].Text, HasSubstr("bytes, more than the 1048576 allowed"));
  EXPECT_THAT(log.Lines()[0].Text, HasSubstr("kept as " + At("preferences.json").string() + ".corrupt-"));
}

}  // namespace
