// Saves the player's progress in a loop until it is killed: the kill test's subject.
//
//   save_loop_helper DATA_DIR
//
// DATA_DIR/ready appears once the save data is loaded and the loop is about to start.
// Each round raises the total score by one (so the file's score tells how far saving got),
// then changes a few more members, each change a save of its own.

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/world.h"
#include "progression/data_manager.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_loop_helper DATA_DIR\n");
    return 1;
  }
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::World world(engine::WorldOptions{"content", argv[1], 1});
  auto& manager = world.CreateObject("DataManager").AddComponent<padvinder::DataManager>();
  // Start-up time varies (sanitizers, a loaded machine): tell the test when saving begins.
  std::ofstream(std::string(argv[1]) + "/ready") << "ready\n";
  for (int round = 0;; ++round) {
    manager.SetScore(manager.GetScore() + 1);
    manager.SetScoreLevel("01_Orion_0" + std::to_string(1 + round % 6), manager.GetScore());
    manager.AddCollectible(padvinder::CollectibleSerializable("Totem " + std::to_string(round % 20), round % 20, true));
    manager.SetPlayerName("Speler " + std::to_string(round));
  }
}
