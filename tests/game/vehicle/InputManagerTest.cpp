// The input manager: one for the whole run, kept across scene loads with its handler lists,
// one touch only, and the developer reload key.
#include "engine/core/EngineFixture.h"
#include "engine/input/Input.h"
#include "game/vehicle/InputListener.h"
#include "game/vehicle/InputManager.h"

namespace game {
namespace {

class InputManagerTest : public engine::testing::EngineFixture {
 protected:
  InputManagerTest() {
    engine::SceneManager::Register("Level", [this](engine::Scene&) {
      ++builds;
      engine::GameObject::Create("Listener")->AddComponent<InputListener>();
    });
    LoadNow("Level");
  }

  int builds = 0;
};

TEST_F(InputManagerTest, ItStartsWithOneEmptyHandlerEachAndSwitchesMultiTouchOff) {
  engine::Input::SetMultiTouchEnabled(true);
  auto manager = engine::GameObject::Create("Input")->AddComponent<InputManager>();
  EXPECT_EQ(manager->OnInputStartedAct.Count(), 1);
  EXPECT_EQ(manager->OnInputFinishedAct.Count(), 1);
  EXPECT_FALSE(engine::Input::MultiTouchEnabled());
}

TEST_F(InputManagerTest, ItSurvivesSceneLoadsAndListenersOfAnUnloadedSceneLeaveIt) {
  auto manager = InputManager::Instance();
  EXPECT_EQ(manager->OnInputStartedAct.Count(), 2);
  LoadNow("Level");
  EXPECT_TRUE(manager);
  EXPECT_EQ(InputManager::Instance(), manager);
  // The old listener left, the new scene's listener joined.
  EXPECT_EQ(manager->OnInputStartedAct.Count(), 2);
  EXPECT_EQ(manager->OnInputFinishedAct.Count(), 2);
}

TEST_F(InputManagerTest, KeyRReloadsTheActiveScene) {
  nextInput.keysWentDown = {engine::KeyCode::R};
  nextInput.keysHeld = {engine::KeyCode::R};
  Step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Level");
  Step();
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace game
