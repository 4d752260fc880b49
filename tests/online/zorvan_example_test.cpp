// ZorvanExample: one instance for the whole run.

#include "online/zorvan_example.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace padvinder
