/*
 * Listeners that append to a shared list show which handlers an event calls, and in what order,
 * when handlers come and go between or during raises. A last test ties handlers to a component's
 * lifetime: once the component is destroyed and the world stepped, a raise must drop them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/event.h"
#include "support/world_fixture.h"

using testing::ElementsAre;

namespace {

struct Listener {
  std::vector<std::string>* Out;
  std::string Name;
  // Needed by OnValueThenLeave, which unsubscribes through it; listeners that use just OnValue may
  // leave it null.
  engine::Event<int>* Source = nullptr;
  void OnValue(int v) { Out->push_back(Name + std::to_string(v)); }
  void OnValueThenLeave(int v) {
    Out->push_back(Name + std::to_string(v));
    Source->Unsubscribe(this, &Listener::OnValueThenLeave);
  }
};

TEST(EventTest, RaisingWithoutListenersDoesNothing) {
  engine::Event<int> e;
  e.Raise(1);
  EXPECT_FALSE(e.HasListeners());
}

TEST(EventTest, HandlersMayUnsubscribeWhileTheEventIsRaised) {
  std::vector<std::string> out;
  engine::Event<int> e;
  Listener a{&out, "a", &e};
  Listener b{&out, "b", &e};
  e.Subscribe(&a, &Listener::OnValueThenLeave);
  e.Subscribe(&b, &Listener::OnValue);
  e.Raise(1);
  e.Raise(2);
  // Although a leaves while the first raise is running, b after it is not skipped; the second
  // raise then reaches b alone.
  EXPECT_THAT(out, ElementsAre("a1", "b1", "b2"));
}

TEST(EventTest, AHandlerRemovedDuringARaiseIsStillCalledInThatRaise) {
  // Raising works on the handlers as they were when it began, like a multicast delegate.
  std::vector<std::string> out;
  engine::Event<int> e;
  Listener b{&out, "b", &e};
  e.Subscribe([&](int) { e.Unsubscribe(&b, &Listener::OnValue); });
  e.Subscribe(&b, &Listener::OnValue);
  e.Raise(1);
  e.Raise(2);
  EXPECT_THAT(out, ElementsAre("b1"));
}

TEST(EventTest, SameHandlerTwiceIsCalledTwiceAndRemovedOneAtATime) {
  std::vector<std::string> out;
  engine::Event<int> e;
  Listener a{&out, "a"};
  e.Subscribe(&a, &Listener::OnValue);
  e.Subscribe(&a, &Listener::OnValue);
  e.Raise(1);
  e.Unsubscribe(&a, &Listener::OnValue);
  e.Raise(2);
  e.Unsubscribe(&a, &Listener::OnValue);
  // Both subscriptions are gone by now, so this extra call must do nothing.
  e.Unsubscribe(&a, &Listener::OnValue);
  e.Raise(3);
  EXPECT_THAT(out, ElementsAre("a1", "a1", "a2"));
}

class Counter : public engine::Component {
 public:
  int Calls = 0;
  void OnPing() { ++Calls; }
};

class EventOwnerTest : public testing_support::WorldFixture {};

TEST_F(EventOwnerTest, HandlersOfADestroyedComponentAreDropped) {
  // Being static, it outlives the fixture's world, so handlers of dead components must not stay in
  // it.
  static engine::Event<> ping;  // a class's static event outlives every scene
  auto& counter = World().CreateObject("c").AddComponent<Counter>();
  ping.Subscribe(&counter, &Counter::OnPing);
  ping.Raise();
  EXPECT_EQ(counter.Calls, 1);
  World().Destroy(&counter.GetGameObject());
  Step();
  ping.Raise();
  // The count is checked instead of the counter, whose object has been destroyed.
  EXPECT_EQ(ping.ListenerCount(), 0);
}

}  // namespace
