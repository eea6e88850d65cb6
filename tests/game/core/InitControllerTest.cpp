// The start scene's hand-over: one second of game time, or at once on the button, and the
// gameplay scene loaded exactly once either way.
#include "engine/core/EngineFixture.h"
#include "game/core/InitController.h"
#include "game/scenes/InitScene.h"

namespace game {
namespace {

class InitControllerTest : public engine::testing::EngineFixture {
 protected:
  InitControllerTest() {
    engine::SceneManager::Register(InitController::GAME_SCENE, [this](engine::Scene&) { ++gameLoads; });
    LoadNow(InitScene::NAME, InitScene::Build);
    controller = engine::FindObjectOfType<InitController>();
  }

  std::string Active() { return engine::SceneManager::GetActiveScene().Name(); }

  int gameLoads = 0;
  engine::Ref<InitController> controller;
};

TEST_F(InitControllerTest, TheSceneWiresTheButton) {
  ASSERT_TRUE(controller->buttonToGame);
  EXPECT_EQ(controller->buttonToGame->GetGameObject().Path(), "Canvas/ButtonToGame");
  EXPECT_EQ(controller->buttonToGame->OnClick().Count(), 1);
}

TEST_F(InitControllerTest, HandsOverOneSecondOfGameTimeAfterItStarted) {
  struct Case {
    const char* what;
    double frameSeconds;
    float timeScale;
    int framesBefore;  // frames that run with the start scene still active
  } cases[] = {
      // Started in frame 1, so the wait is over in frame 61.
      {"60 frames a second", 1.0 / 60.0, 1.0f, 60},
      {"eighth-second frames", 0.125, 1.0f, 8},
      {"half speed takes twice the frames", 0.125, 0.5f, 16},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    gameLoads = 0;
    engine::Time::SetTimeScale(c.timeScale);
    LoadNow(InitScene::NAME);
    Step(c.framesBefore, c.frameSeconds);
    EXPECT_EQ(Active(), InitScene::NAME);
    Step(1, c.frameSeconds);
    EXPECT_EQ(Active(), InitController::GAME_SCENE);
    EXPECT_EQ(gameLoads, 1);
  }
}

TEST_F(InitControllerTest, ThePressLoadsTheGameAtOnceAndOnlyOnce) {
  Step(30);
  ASSERT_TRUE(controller->buttonToGame->Click());
  Step();
  EXPECT_EQ(Active(), InitController::GAME_SCENE);
  Step(90);
  EXPECT_EQ(gameLoads, 1);
}

TEST_F(InitControllerTest, APressInTheFrameTheWaitEndsLoadsOnlyOnce) {
  Step(60);
  controller->buttonToGame->Click();
  Step();
  EXPECT_EQ(gameLoads, 1);
}

}  // namespace
}  // namespace game
