// Killing the game at any moment of a save never leaves a damaged save: a helper process saves
// in a loop and is killed (SIGKILL) at random moments, over and over; after each kill the file
// on disk is a complete save, and no save that had finished is lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "progression/save_file_format.h"
#include "save_test_support.h"
#include "support/world_fixture.h"

extern char** environ;

namespace {

TEST(SaveKillTest, AKilledSaveLeavesTheLastWholeSave) {
  testing_support::TempDir data;
  const std::filesystem::path file = data.Path() / "playerDataSaved08.gd";
  std::mt19937 rng(8);
  std::int32_t lastScore = 0;
  int readable = 0;
  int midWrite = 0;  // kills inside a write leave its temporary file behind (until the next load)
  constexpr int Kills = 60;
  for (int i = 0; i < Kills; ++i) {
    const std::string helper = PADVINDER_SAVE_LOOP_HELPER;
    const std::string dir = data.Path().string();
    char* args[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    const std::filesystem::path ready = data.Path() / "ready";
    std::filesystem::remove(ready);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, helper.c_str(), nullptr, nullptr, args, environ), 0);
    // Kill at a random moment of the saving loop, not of the start-up.
    for (int waited = 0; !std::filesystem::exists(ready) && waited < 10000; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 60000)(rng)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the helper ended by itself, status " << status;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
      midWrite += entry.path().filename().string().find(".tmp") != std::string::npos ? 1 : 0;
    }

    if (!std::filesystem::exists(file)) {
      ASSERT_EQ(lastScore, 0) << "the save vanished after kill " << i;
      continue;
    }
    const padvinder::SaveFileFormat::Decoded d = padvinder::SaveFileFormat::Decode(save_test::ReadBytes(file));
    ASSERT_TRUE(d.Data) << "after kill " << i << ": " << d.Error;
    ASSERT_GE(d.Data->Score, lastScore) << "a finished save was lost at kill " << i;
    lastScore = d.Data->Score;
    ++readable;
  }
  EXPECT_GT(readable, Kills / 2);
  EXPECT_GE(lastScore, 10) << "the helper hardly saved: the test proves little";
  for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "a save was damaged";
  }
  std::printf("%d kills, %d of them inside a write; %d rounds saved\n", Kills, midWrite, lastScore);
}

}  // namespace
