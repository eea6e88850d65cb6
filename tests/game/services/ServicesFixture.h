// A headless engine for the services: the log in memory, the log facade's switch off, the
// leaderboard's process-wide nickname as at start-up, the device's network reachability
// chosen by the test, and a scores server that answers what the test says (nothing, until
// it says otherwise).
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/scores/FakeHttpTransport.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/DebugZOL.h"
#include "game/core/Progress.h"
#include "game/services/DeviceReachability.h"
#include "game/services/Leaderboard.h"

namespace game::testing {

class ServicesFixture : public engine::testing::EngineFixture {
 public:
  ServicesFixture() {
    engine::Log::ClearMemory();
    DebugZOL::IsDebug = false;
    Leaderboard::LoadedNickName = Leaderboard::EMPTY_NICKNAME;
    SetOnline(true);
    engine::ScoresService::Get().UseTransport(std::make_unique<engine::testing::FakeHttpTransport>(server));
    engine::ScoresService::Get().Configure("http://127.0.0.1:9");
  }
  ~ServicesFixture() override {
    DebugZOL::IsDebug = false;
    DeviceReachability::Source = &engine::Application::InternetReachability;
  }

  static void SetOnline(bool online) {
    DeviceReachability::Source = [online] {
      return online ? engine::Reachability::ReachableViaLocalAreaNetwork : engine::Reachability::NotReachable;
    };
  }

  // No scores server configured.
  static void WithoutServer() { engine::ScoresService::Get().Configure(""); }

  // Texts of the log lines since the last clear that contain `fragment`, in order.
  static std::vector<std::string> Lines(const std::string& fragment) {
    std::vector<std::string> found;
    for (const auto& entry : engine::Log::Entries())
      if (entry.text.find(fragment) != std::string::npos) found.push_back(entry.text);
    return found;
  }

  // Error-level lines since the last clear.
  static int Errors() {
    int count = 0;
    for (const auto& entry : engine::Log::Entries()) count += entry.level == engine::LogLevel::Error ? 1 : 0;
    return count;
  }

  // An object of the loaded scenes by the end of its path, active or not.
  static engine::GameObject& Find(const std::string& path) {
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
      for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).RootObjects()) {
        if (root->Name() == path) return *root;
        if (engine::Transform* found = root->GetTransform().Find(path)) return found->GetGameObject();
      }
    throw std::runtime_error("no object " + path);
  }
  static void Click(const std::string& path) {
    if (!Find(path).GetComponent<engine::Button>()->Click()) throw std::runtime_error("cannot click " + path);
  }

  // The calls the game sent and the test's answers to them.
  std::shared_ptr<engine::testing::FakeHttpTransport::Record> server =
      std::make_shared<engine::testing::FakeHttpTransport::Record>();
};

}  // namespace game::testing
