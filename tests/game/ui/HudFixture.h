// A headless engine with a small level in front of the real HUD scene: a main camera, a level
// run and a level progression with one pattern of PATTERN_TIME seconds, which pulls in "HUD"
// as the gameplay scene does. The level has no car, key or road, so the level run's start
// routine stops with a logged error and the timer moves only when a test sets it.
#pragma once

#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Progress.h"
#include "game/level/GameProgressionManager.h"
#include "game/level/GameplayManager.h"
#include "game/level/PatternData.h"
#include "game/objects/Tags.h"
#include "game/scenes/HudScene.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/HUD.h"
#include "game/ui/Menu.h"

namespace game::testing {

class HudFixture : public engine::testing::EngineFixture {
 public:
  static constexpr const char* LEVEL = "TestLevel";
  static constexpr int PATTERN_TIME = 60;

  HudFixture() {
    engine::Log::ClearMemory();
    Menu::NEED_GARAGE = false;
    HudScene::Register();
    MenuScene::Register();
  }

  // Loads the level, and with it the HUD, as at start-up.
  void LoadLevel() { LoadNow(LEVEL, BuildLevel); }
  // Loads the level and runs the frames its start routine takes, so that it sets nothing
  // later that a test has set.
  void LoadLevelAndSettle() {
    LoadLevel();
    Step(2);
  }

  HUD& Hud() { return *HUD::Instance(); }
  Menu& TheMenu() { return *Menu::Instance(); }
  GameplayManager& Gameplay() { return *GameplayManager::Instance(); }
  Progress::Game& Player() { return Progress::game(); }

  // An object of the HUD scene by its path below "Canvas".
  engine::GameObject& Find(const std::string& path) {
    engine::Transform* found = Hud().GetTransform().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return found->GetGameObject();
  }
  bool IsActive(const std::string& path) { return Find(path).ActiveInHierarchy(); }

  // One frame in which the primary pointer goes down at `screen` (pixels, bottom-left).
  void PressAt(glm::vec2 screen) {
    nextInput.pointerWentDown = true;
    nextInput.pointerHeld = true;
    nextInput.pointerPosition = screen;
    Step();
  }
  static glm::vec2 CentreOf(engine::Component& element) {
    return element.GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }

  // The attempt running with `timer` seconds left, as after the first touch.
  void RunAttempt(float timer) {
    Hud().OnGameStart();
    auto& gameplay = Gameplay();
    gameplay.IsGameActive = true;
    gameplay.IsGameStarted = true;
    gameplay.CurrentPattern = pattern;
    gameplay.LevelTimer = timer;
  }

  // Whether a load of the active scene or of `name` waits for the loading point.
  static bool LoadPending() { return engine::SceneManager::Current().HasPendingLoads(); }

 private:
  static inline engine::Ref<PatternData> pattern;

  static void BuildLevel(engine::Scene&) {
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(Tags::MAIN_CAMERA);
    camera->AddComponent<engine::Camera>();
    auto patternObject = engine::GameObject::Create("Pattern");
    pattern = patternObject->AddComponent<PatternData>();
    auto managers = engine::GameObject::Create("Managers");
    auto progression = managers->AddComponent<GameProgressionManager>();
    progression->Patterns.Add(pattern);
    progression->Time.Add(PATTERN_TIME);
    managers->AddComponent<GameplayManager>();
  }
};

}  // namespace game::testing
