// The project's scene list.

#include <gtest/gtest.h>

#include "game_controller_fixture.h"
#include "platform/world.h"

namespace padvinder::level_test {
namespace {

// A world over the project's own content must report the names the fixture generates, so tests use
// a matching list.
TEST(GameControllerContentTest, TheBuildListsTheGamesScenesInOrder) {
  engine::World world(engine::WorldOptions{testing_support::ProjectContent(), {}, 1});
  EXPECT_EQ(world.BuildList(), BuildScenes());
}

}  // namespace
}  // namespace padvinder::level_test
