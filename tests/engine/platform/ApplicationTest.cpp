// Pause and quit notifications reach active behaviours; quitting ends the run.
#include "../core/EngineFixture.h"
#include "engine/platform/Application.h"

namespace engine::testing {
namespace {

// Keeps what it hears in one list, so a test can check the order and catch a notification
// delivered twice.
struct Listener : Behaviour {
  std::vector<std::string> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { heard.push_back("quit"); }
};

class ApplicationTest : public EngineFixture {};

TEST_F(ApplicationTest, NotificationsReachActiveBehavioursOnly) {
  LoadNow("Level");
  auto active = GameObject::Create("Active")->AddComponent<Listener>();
  auto hidden = GameObject::Create("Hidden");
  auto asleep = hidden->AddComponent<Listener>();
  hidden->SetActive(false);
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  // Quit only raises the request. The listener hears "quit" once, from the NotifyQuit call below,
  // which stands in for the end of the run.
  Application::Quit();
  EXPECT_TRUE(engine.QuitRequested());
  engine.NotifyQuit();
  EXPECT_EQ(active->heard, (std::vector<std::string>{"pause", "resume", "quit"}));
  // The hidden object was deactivated before the first notification, so its list must stay empty.
  EXPECT_TRUE(asleep->heard.empty());
  EXPECT_EQ(Application::PersistentDataPath(), dataDir);
}

}  // namespace
}  // namespace engine::testing
