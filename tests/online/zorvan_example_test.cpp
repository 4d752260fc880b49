// ZorvanExample: one instance for the whole run, and the process-wide debug mode.

#include "online/zorvan_example.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

class ZorvanExampleTest : public testing_support::WorldFixture {};

TEST_F(ZorvanExampleTest, SecondInstanceRemovesItself) {
  ZorvanExample& first = World().CreateObject("ZorvanAPIManager").AddComponent<ZorvanExample>();
  World().CreateObject("ZorvanAPIManager").AddComponent<ZorvanExample>();
  Step();
  EXPECT_EQ(ZorvanExample::INSTANCE.Get(), &first);
  EXPECT_EQ(World().FindObjectsOfType<ZorvanExample>().size(), 1u);
}

TEST(ZorvanDebugModeTest, IsOffUntilSwitchedOnAndSaysSo) {
  EXPECT_FALSE(ZorvanExample::DebugMode());
  engine::LogCapture log;
  ZorvanExample::SetDebugMode(true);
  EXPECT_TRUE(ZorvanExample::DebugMode());
  EXPECT_EQ(log.Count("DEBUG MODE ON"), 1);
  ZorvanExample::SetDebugMode(false);
  EXPECT_FALSE(ZorvanExample::DebugMode());
  EXPECT_EQ(log.Count("DEBUG MODE ON"), 1) << "switching it off says nothing";
}

}  // namespace
}  // namespace padvinder
