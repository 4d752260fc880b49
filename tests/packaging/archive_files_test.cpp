// Content inside a zip archive, read through the file layer as content on disk is: a path that
// runs through the archive file names a member.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/resources.h"
#include "support/world_fixture.h"

namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

// Writes a zip archive of `members` (name -> bytes; a name ending in "/" is a folder entry).
void WriteZip(const fs::path& file, const std::map<std::string, std::string>& members) {
  int code = 0;
  // ZIP_CREATE allows a file that does not exist yet, and ZIP_TRUNCATE drops the members of one
  // that does. The rewrite test depends on the second: its new archive must not keep the old
  // scene.
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  // A failed ASSERT returns from this helper only, so the caller carries on; it also requires the
  // helper to return void.
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : members) {
    // The bytes given with a folder entry are ignored.
    if (name.ends_with('/')) {
      ASSERT_GE(zip_dir_add(archive, name.c_str(), 0), 0);
      continue;
    }
    // The last argument 0 tells libzip not to free the buffer. It reads the bytes when the archive
    // is closed, so `members` must stay alive until then; a temporary map passed as the argument
    // does.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, 0), 0);
  }
  // The archive is written to disk here; until this call the additions are only pending.
  ASSERT_EQ(zip_close(archive), 0);
}

class ArchiveFilesTest : public ::testing::Test {
 protected:
  ArchiveFilesTest() {
    // The members cover distinct cases: "Scenes" exists only through the name of its member,
    // "Sounds/" is an entry without members, and Big.bytes has a round size for testing the limit.
    WriteZip(Zip, {{"build.json", R"({"scenes": ["Demo"]})"},
                   {"Scenes/Demo.json", "[]"},
                   {"Sounds/", ""},
                   {"Big.bytes", std::string(1000, 'x')}});
    dir.Write("plain.txt", "not an archive");
  }

  // Declared before Zip, whose initialiser uses it; members are initialised in order of
  // declaration.
  testing_support::TempDir dir;
  const fs::path Zip = dir.Path() / "content.zip";
};

TEST_F(ArchiveFilesTest, ReadsMembersAsFilesWithinTheLimit) {
  struct Case {
    fs::path path;
    std::uintmax_t limit;
    const char* text;   // nullptr: any bytes
    std::string error;  // part of the reason; empty: read
  };
  // The limit is inclusive: 1000 bytes pass with 1000 and fail with 999. A ".." is resolved inside
  // the archive, and both kinds of folder are refused as files. A path through an ordinary file
  // gets a different reason from a missing member.
  const Case cases[] = {
      {Zip / "Scenes/Demo.json", 100, "[]", ""},
      {Zip / "Scenes/../build.json", 100, R"({"scenes": ["Demo"]})", ""},
      {Zip / "Big.bytes", 1000, nullptr, ""},
      {Zip / "Big.bytes", 999, nullptr, "1000 bytes, more than the 999 allowed"},
      {Zip / "Scenes/Missing.json", 100, nullptr, "not a file in the archive " + Zip.string()},
      {Zip / "Scenes", 100, nullptr, "not a file in the archive"},
      {Zip / "Sounds", 100, nullptr, "not a file in the archive"},
      {dir.Path() / "plain.txt/inside", 100, nullptr, "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    const auto bytes = engine::Files::ReadBounded(c.path, c.limit, &error);
    if (c.error.empty()) {
      ASSERT_TRUE(bytes.has_value()) << error;
      // Where no text is given, the expected content is as many x's as the limit. That works
      // because the one such case that succeeds has a limit equal to the member's size.
      EXPECT_EQ(*bytes, c.text != nullptr ? c.text : std::string(c.limit, 'x'));
    } else {
      EXPECT_FALSE(bytes.has_value());
      EXPECT_THAT(error, HasSubstr(c.path.string() + ": "));
      EXPECT_THAT(error, HasSubstr(c.error));
    }
  }
}

TEST_F(ArchiveFilesTest, TellsFilesFromDirectories) {
  struct Case {
    fs::path path;
    bool file;
    bool directory;
  };
  // The two answers are asked separately because the archive itself is both; a path that leads
  // nowhere is neither.
  const Case cases[] = {
      {Zip, true, true},  // the archive is a file on disk and a place to read content from
      {Zip / "build.json", true, false},
      {Zip / "Scenes", false, true},  // a folder only implied by its members' names
      {Zip / "Scenes/", false, true},
      {Zip / "Sounds", false, true},  // a folder entry without members
      {Zip / "Nothing", false, false},
      {Zip / "build.json/x", false, false},
      {dir.Path(), false, true},
      {dir.Path() / "plain.txt", true, false},  // a file that is no archive
      {dir.Path() / "plain.txt/x", false, false},
      {dir.Path() / "missing.zip/build.json", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(engine::Files::IsRegularFile(c.path), c.file);
    EXPECT_EQ(engine::Files::IsDirectory(c.path), c.directory);
  }
}

TEST_F(ArchiveFilesTest, ListsFoldersInAndOutOfTheArchive) {
  using Names = std::vector<std::string>;
  struct Case {
    fs::path path;
    std::optional<Names> names;
  };
  // Names are compared in order, capitals before small letters, and without the folder's path.
  // Only direct children count, so Scenes/Demo.json shows up as "Scenes".
  const Case cases[] = {
      {Zip, Names{"Big.bytes", "Scenes", "Sounds", "build.json"}},
      {Zip / "Scenes", Names{"Demo.json"}},
      {Zip / "Sounds/", Names{}},
      {dir.Path(), Names{"content.zip", "plain.txt"}},
      {Zip / "build.json", std::nullopt},
      {Zip / "Nothing", std::nullopt},
      {dir.Path() / "plain.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    // An empty folder gives an empty list, while something that is no folder gives no list at all
    // and a reason.
    EXPECT_EQ(engine::Files::ListDirectory(c.path, &error), c.names);
    if (!c.names) {
      EXPECT_THAT(error, HasSubstr(c.path.string() + ": "));
    }
  }
}

TEST_F(ArchiveFilesTest, AnArchiveChangedOnDiskIsReadAnew) {
  // Reads the archive once before it changes, so that anything remembered from this first look
  // would be out of date below.
  ASSERT_TRUE(engine::Files::IsRegularFile(Zip / "Scenes/Demo.json"));
  WriteZip(Zip, {{"Scenes/Other.json", "{}"}});
  // A different modification time, as a rewrite a second later would have.
  fs::last_write_time(Zip, fs::last_write_time(Zip) + std::chrono::seconds(2));
  EXPECT_FALSE(engine::Files::IsRegularFile(Zip / "Scenes/Demo.json"));
  EXPECT_EQ(engine::Files::ReadAll(Zip / "Scenes/Other.json").value_or(""), "{}");
}

TEST_F(ArchiveFilesTest, ABrokenArchiveHoldsNothing) {
  // Starts with the signature of a zip entry but has no directory of members, so opening it as an
  // archive fails.
  dir.Write("broken.zip", "PK\x03\x04 and then nothing a zip reader understands");
  const fs::path broken = dir.Path() / "broken.zip";
  EXPECT_FALSE(engine::Files::IsDirectory(broken));
  EXPECT_FALSE(engine::Files::IsRegularFile(broken / "build.json"));
  std::string error;
  EXPECT_FALSE(engine::Files::ReadBounded(broken / "build.json", 100, &error).has_value());
  // The file is then treated like any other plain file: a path running through it gives the same
  // reason as plain.txt/inside.
  EXPECT_THAT(error, HasSubstr("Not a directory"));
}

TEST_F(ArchiveFilesTest, ResourcesComeFromTheArchiveByResourcePath) {
  engine::Resources resources(Zip);
  // The resource path carries no extension; the lookup finds the .json member.
  EXPECT_EQ(resources.Locate("Scenes/Demo"), Zip / "Scenes/Demo.json");
  EXPECT_EQ(resources.LoadText("Scenes/Demo").value_or(""), "[]");
  EXPECT_EQ(resources.LoadText("build").value_or(""), R"({"scenes": ["Demo"]})");
  EXPECT_FALSE(resources.Exists("Sounds"));
  EXPECT_FALSE(resources.Exists("../content.zip")) << "resource paths stay inside the content";
  std::string error;
  EXPECT_FALSE(resources.LoadText("Scenes/Missing", &error).has_value());
  EXPECT_THAT(error, HasSubstr("no resource 'Scenes/Missing' in " + Zip.string()));
}

}  // namespace
