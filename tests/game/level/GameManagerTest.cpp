// Scene reloads: restarting leaves one of each scene, and the menu scene replaces the level.
#include "engine/core/SceneManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

class GameManagerTest : public LevelFixture {};

TEST_F(GameManagerTest, RestartingTenTimesLeavesOneLevelOneHudAndOneProgressHolder) {
  LoadAndPlace();
  Progress::game().Coins = 250;
  for (int i = 0; i < 10; ++i) {
    GameManager::RestartLevel();
    Step(3);
  }
  ASSERT_EQ(engine::SceneManager::SceneCount(), 2);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(0).Name(), LEVEL);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(1).Name(), HudScene::NAME);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), LEVEL);
  int holders = 0;
  for (auto& transform : engine::FindObjectsOfType<engine::Transform>())
    if (transform->Name() == "Progress") ++holders;
  EXPECT_EQ(holders, 1);
  EXPECT_EQ(Progress::game().Coins, 250);
  EXPECT_EQ(engine::FindObjectsOfType<GameplayManager>().size(), 1u);
}

TEST_F(GameManagerTest, LoadMenuReplacesTheLevelAndTheHud) {
  engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
  LoadAndPlace();
  GameManager::LoadMenu();
  Step();
  ASSERT_EQ(engine::SceneManager::SceneCount(), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Menu");
  EXPECT_FALSE(GameplayManager::HasInstance());
}

}  // namespace
}  // namespace game
