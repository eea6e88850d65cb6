// Listener rules of UI events: run-time listeners come and go, the scene's own stay.
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Checks how an event treats its two kinds of listener: persistent ones, which belong to the
// scene, and those added at run time. Record makes a listener that appends its name to `calls`, so
// after Invoke the list shows who ran and in which order. Logging to stderr is off because one
// listener throws on purpose.
class UiEventTest : public ::testing::Test {
 protected:
  UiEventTest() { Log::SetStderrEnabled(false); }

  std::vector<std::string> calls;
  UiEvent<> event;
  std::function<void()> Record(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
};

TEST_F(UiEventTest, RemoveAllListenersKeepsTheScenesListeners) {
  event.AddPersistent(Record("scene"));
  event.Add(Record("panel A"));
  event.Add(Record("panel B"));
  event.RemoveAllListeners();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
  // Count leaves out the scene's listener, which only PersistentCount reports.
  EXPECT_EQ(event.Count(), 0);
  EXPECT_EQ(event.PersistentCount(), 1);
}

TEST_F(UiEventTest, RemoveTakesBackExactlyTheListenerItsIdNames) {
  event.AddPersistent(Record("scene"));
  auto a = event.Add(Record("A"));
  event.Add(Record("B"));
  event.Remove(a);
  event.Remove(a);  // twice is harmless
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "B"}));
}

TEST_F(UiEventTest, TheScenesListenersCannotBeRemovedById) {
  auto scene = event.AddPersistent(Record("scene"));
  event.Remove(scene);
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
}

TEST_F(UiEventTest, SceneListenersRunFirstAndAThrowingListenerStopsNoOther) {
  event.Add(Record("run-time"));
  event.Add([] { throw std::runtime_error("broken handler"); });
  event.AddPersistent(Record("scene"));
  event.Add(Record("last"));
  event.Invoke();
  // The scene's listener was added third but runs first, while the others keep the order they were
  // added in. The exception ends only its own listener and goes to the log.
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "run-time", "last"}));
  EXPECT_TRUE(Log::Contains("broken handler"));
}

TEST_F(UiEventTest, ListenersAddedWhileInvokingRunFromTheNextCall) {
  event.Add([this] { event.Add(Record("added")); });
  event.Invoke();
  EXPECT_TRUE(calls.empty());
  event.Invoke();
  // The second call adds another listener, but only the one from the first call has run.
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(UiEventTest, ACopyKeepsOnlyTheScenesListeners) {
  event.AddPersistent(Record("scene"));
  event.Add(Record("run-time"));
  UiEvent<> copy(event);
  // The copied listener still refers to this fixture, so calls made through the copy land in the
  // same list.
  copy.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
}

}  // namespace
}  // namespace engine
