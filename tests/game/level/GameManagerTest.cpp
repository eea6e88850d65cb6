// Scene reloads: restarting leaves one of each scene, a developer R press reloads once whoever
// hears it and whatever the menu shows, and the menu scene replaces the level.
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/level/GameManager.h"
#include "game/level/LevelFixture.h"
#include "game/ui/UIGarage.h"
#include "game/vehicle/InputManager.h"

namespace game {
namespace {

using testing::LevelFixture;

class GameManagerTest : public LevelFixture {
 protected:
  // Counts by name over the loaded scenes, so a scene that was loaded twice is seen, which a
  // lookup of one scene by name would not reveal.
  static int LoadedScenesNamed(const std::string& name) {
    int count = 0;
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
      if (engine::SceneManager::GetSceneAt(i).Name() == name) ++count;
    return count;
  }
};

TEST_F(GameManagerTest, RestartingTenTimesLeavesOneLevelOneHudAndOneProgressHolder) {
  LoadAndPlace();
  // Set before the first restart, so the value checked at the end must have come through ten
  // reloads.
  Progress::game().Coins = 250;
  for (int i = 0; i < 10; ++i) {
    GameManager::RestartLevel();
    // Gives a reload its frames before the next restart is asked for.
    Step(3);
  }
  ASSERT_EQ(engine::SceneManager::SceneCount(), 2);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(0).Name(), LEVEL);
  EXPECT_EQ(engine::SceneManager::GetSceneAt(1).Name(), HudScene::NAME);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), LEVEL);
  int holders = 0;
  // The holder is recognised by its object's name, so objects are searched through their
  // transforms.
  for (auto& transform : engine::FindObjectsOfType<engine::Transform>())
    if (transform->Name() == "Progress") ++holders;
  EXPECT_EQ(holders, 1);
  EXPECT_EQ(Progress::game().Coins, 250);
  EXPECT_EQ(engine::FindObjectsOfType<GameplayManager>().size(), 1u);
}

struct KeyRCase {
  const char* what;
  bool garageOpen;
  bool inputManager;
};

// Joins the level fixture with the table of cases, so a combination of listeners runs as a test
// with a freshly built fixture.
class GameManagerKeyRTest : public GameManagerTest, public ::testing::WithParamInterface<KeyRCase> {};

TEST_P(GameManagerKeyRTest, OnePressReloadsOnceWithOneHud) {
  const auto& c = GetParam();
  SCOPED_TRACE(c.what);
  LoadAndPlace({.Cars = 2, .Trailers = 2});
  // Called for its side effect: asking for the instance creates the manager, which adds a second
  // listener for R.
  if (c.inputManager) InputManager::Instance();
  if (c.garageOpen) {
    ASSERT_TRUE(Menu::Instance()->ButtonGarage->Click());
  }
  Step();
  // One key press for one frame. If two listeners each caused a load, the counts below could show
  // a second level or HUD, so both scenes and their components are counted.
  nextInput.keysWentDown.insert(engine::KeyCode::R);
  Step(3);
  EXPECT_EQ(LoadedScenesNamed(LEVEL), 1);
  EXPECT_EQ(LoadedScenesNamed(HudScene::NAME), 1);
  EXPECT_EQ(engine::FindObjectsOfType<HUD>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<GameplayManager>().size(), 1u);
  EXPECT_FALSE(Menu::Instance()->Garage->GetGameObject().ActiveSelf()) << "the menu is a fresh one";
}

// Any input listener makes the input manager, which then outlives every load and hears R too.
INSTANTIATE_TEST_SUITE_P(Listeners, GameManagerKeyRTest,
                         ::testing::Values(KeyRCase{"garage open, the level run alone", true, false},
                                           KeyRCase{"the menu, with the input manager", false, true},
                                           KeyRCase{"garage open, with the input manager", true, true}));

TEST_F(GameManagerTest, LoadMenuReplacesTheLevelAndTheHud) {
  // LoadMenu finds its scene by name, so the name must be registered before the call. One object
  // is enough content for it.
  engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
  LoadAndPlace();
  GameManager::LoadMenu();
  Step();
  // A count of 1 shows that the menu was not added beside the level, and that the HUD scene went
  // with it.
  ASSERT_EQ(engine::SceneManager::SceneCount(), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Menu");
  EXPECT_FALSE(GameplayManager::HasInstance());
}

}  // namespace
}  // namespace game
