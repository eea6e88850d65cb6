// The HUD on the real HUD scene: what it shows every frame, the test buttons, the way to the
// result panels at the level end, and the camera stacking.
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIGarage.h"
#include "game/ui/UIPanelGambleChests.h"
#include "game/ui/UIPanelLevelCompleted.h"
#include "game/ui/UIPanelLevelFailed.h"
#include "game/ui/UIPanelOutOfTime.h"

namespace game {
namespace {

using testing::HudFixture;

class HUDTest : public HudFixture {};

// Compares addresses, not names: the object found by its path below the canvas must be the very
// one the field refers to. Renaming or moving an object in the layout, or wiring a field to
// another object, fails here with the path printed.
TEST_F(HUDTest, TheLayoutNamesEveryObjectThatCodeReachesAfterItsField) {
  LoadLevel();
  HUD& hud = Hud();
  const std::pair<const char*, engine::GameObject*> named[] = {
      {"RootHUD", &*hud.RootHUD},
      {"RootMenu", &*hud.RootMenu},
      {"PanelLevelFailed", &hud.PanelLevelFailed->GetGameObject()},
      {"PanelOutOfTime", &hud.PanelOutOfTime->GetGameObject()},
      {"PanelLevelCompleted", &hud.PanelLevelCompleted->GetGameObject()},
      {"PanelGambleChests", &hud.PanelGambleChests->GetGameObject()},
      {"RootHUD/ObjBarProgress", &*hud.ObjBarProgress},
      {"RootHUD/ObjBarProgress/SliderLevelProgress", &hud.SliderLevelProgress->GetGameObject()},
      {"RootHUD/SliderLevelTime", &hud.SliderLevelTime->GetGameObject()},
      {"RootHUD/TextLevelTime", &hud.TextLevelTime->GetGameObject()},
      {"RootHUD/TextLevelCurrent", &hud.TextLevelCurrent->GetGameObject()},
      {"RootHUD/CurrencyBar/TextCurrency", &hud.TextCurrency->GetGameObject()},
      {"RootHUD/ButtonMenu", &hud.ButtonMenu->GetGameObject()},
      {"RootMenu/ButtonPlay", &TheMenu().ButtonPlay->GetGameObject()},
      {"RootMenu/ButtonGarage", &TheMenu().ButtonGarage->GetGameObject()},
      {"RootMenu/ButtonGarage/ObjCanBuyCar", &*TheMenu().ObjCanBuyCar},
      {"Garage", &TheMenu().Garage->GetGameObject()},
      {"PanelLevelFailed/Window/ButtonContinue", &hud.PanelLevelFailed->ButtonContinue->GetGameObject()},
      {"PanelLevelFailed/Window/ImageContinue", &hud.PanelLevelFailed->ImageContinue->GetGameObject()},
      {"PanelOutOfTime/Window/ButtonRestart", &hud.PanelOutOfTime->ButtonRestart->GetGameObject()},
      {"PanelLevelCompleted/Window/ButtonX2", &hud.PanelLevelCompleted->ButtonX2->GetGameObject()},
      {"PanelLevelCompleted/Window/ObjRewardCargo/TextCargoValue",
       &hud.PanelLevelCompleted->TextCargoValue->GetGameObject()},
  };
  for (auto& [path, object] : named) EXPECT_EQ(&Find(path), object) << path;
  // Checked by name only, because the camera is moved into the level's scene and cannot be found
  // by a path below the canvas.
  EXPECT_EQ(hud.CameraHUD->Name(), "CameraHUD");
  EXPECT_EQ(hud.Keys.Count(), 3);
}

// The mode is set before each load because the test buttons are built while the HUD loads. The
// second round loads the level again, so its counts of 9 and 3 come from a HUD built in developer
// mode.
TEST_F(HUDTest, OnlyDeveloperModeBuildsTheTestButtonsAndHonoursKeyX) {
  for (bool developer : {false, true}) {
    engine.SetDeveloperMode(developer);
    LoadLevel();
    Hud().OnGameStart();
    EXPECT_EQ(Hud().ButtonsTestCar.Count(), developer ? 9 : 0);
    EXPECT_EQ(Hud().ButtonsTestTrailers.Count(), developer ? 3 : 0);
    EXPECT_EQ(Hud().GetTransform().Find("RootHUD/DeveloperStrip") != nullptr, developer);
    // Starting from 0 makes the result plain: one frame with X gives 3 keys in developer mode and
    // leaves 0 outside it.
    Player().Keys = 0;
    nextInput.keysWentDown = {engine::KeyCode::X};
    Step();
    EXPECT_EQ(Player().Keys, developer ? 3 : 0) << developer;
  }
}

TEST_F(HUDTest, ALoadedLevelOpensOnTheMenuWithEveryPanelClosed) {
  LoadLevel();
  Step();
  EXPECT_TRUE(IsActive("RootMenu"));
  EXPECT_FALSE(IsActive("RootHUD"));
  for (const char* panel : {"PanelLevelFailed", "PanelOutOfTime", "PanelLevelCompleted", "PanelGambleChests", "Garage"})
    EXPECT_FALSE(IsActive(panel)) << panel;
}

// No frame is stepped after the load, so the values checked are those that enabling wrote. Level 7
// must read "7", with no offset added for display.
TEST_F(HUDTest, EnablingShowsTheLevelNumberAsStoredAndResetsBothBars) {
  Player().CurrentLevel = 7;
  LoadLevel();
  EXPECT_EQ(Hud().TextLevelCurrent->GetText(), "7");
  EXPECT_FLOAT_EQ(Hud().SliderLevelProgress->Value(), 0.0f);
  EXPECT_FLOAT_EQ(Hud().SliderLevelTime->Value(), 1.0f);
}

TEST_F(HUDTest, KeyIconsAndTheCoinBalanceFollowTheProgressEveryFrame) {
  // Icon i is lit when the player has more than i keys: with 1 key, icon 0 is lit and icons 1 and
  // 2 are dark.
  struct Row {
    int keys;
    std::vector<bool> icons;
  };
  const Row rows[] = {
      {0, {false, false, false}},  // no key lights no icon
      {1, {true, false, false}},
      {3, {true, true, true}},
      {7, {true, true, true}},  // more keys than icons lights them all
  };
  LoadLevel();
  Hud().OnGameStart();
  for (const auto& row : rows) {
    Player().Keys = row.keys;
    // The balance differs in each row (100, 101, 103, 107), so a text left over from the row
    // before cannot pass.
    Player().Coins = 100 + row.keys;
    Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Hud().Keys[i]->ActiveSelf(), row.icons[i]) << row.keys << " keys, icon " << i;
    EXPECT_EQ(Hud().TextCurrency->GetText(), std::to_string(100 + row.keys));
  }
}

// The press is handled before the icons are refreshed: a single step must show both the 3 keys and
// the three lit icons. In the other order the icons would lag one frame behind.
TEST_F(HUDTest, KeyXAddsThreeKeysAndTheIconsFollowOnTheSameFrame) {
  engine.SetDeveloperMode(true);
  LoadLevel();
  Hud().OnGameStart();
  Player().Keys = 0;
  nextInput.keysWentDown = {engine::KeyCode::X};
  nextInput.keysHeld = {engine::KeyCode::X};
  Step();
  EXPECT_EQ(Player().Keys, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Hud().Keys[i]->ActiveSelf());
  // A second press adds to the count rather than setting it, so 3 becomes 6 although there are
  // only three icons.
  nextInput.keysWentDown = {engine::KeyCode::X};
  Step();
  EXPECT_EQ(Player().Keys, 6);
}

// After a running frame at 30 s of 60, the state of the row with 12 s left.
struct LevelTimeCase {
  // Also the test's name, once its spaces are taken out.
  const char* what;
  bool active;
  bool finish;
  bool pattern;
  // The bar and the text expected after the second frame. The rows that must not move repeat the
  // first frame's 0.5 and "00:30".
  float slider;
  const char* text;
};

class HUDLevelTimeTest : public HudFixture, public ::testing::WithParamInterface<LevelTimeCase> {};

// Two frames are compared. The first, at 30 s of 60, puts the bar at 0.5; the second offers 12 s,
// which a running level shows as 12 / 60 = 0.2 and "00:12". In the other states the widgets must
// keep what the first frame wrote, not go blank or back to full.
TEST_P(HUDLevelTimeTest, TheTimeBarAndTextMoveOnlyWhileTheLevelRuns) {
  const auto& c = GetParam();
  // The start routine has to be over before the attempt is set up, or it could overwrite the state
  // and timer set here.
  LoadLevelAndSettle();
  RunAttempt(30.0f);
  Step();
  EXPECT_FLOAT_EQ(Hud().SliderLevelTime->Value(), 0.5f);
  EXPECT_EQ(Hud().TextLevelTime->GetText(), "00:30");

  auto& gameplay = Gameplay();
  gameplay.IsGameActive = c.active;
  gameplay.IsFinish = c.finish;
  // An empty reference stands for the time before a pattern is chosen; the HUD's frame must get
  // through it without touching the widgets.
  if (!c.pattern) gameplay.CurrentPattern = {};
  gameplay.LevelTimer = 12.0f;
  Step();
  EXPECT_FLOAT_EQ(Hud().SliderLevelTime->Value(), c.slider);
  EXPECT_EQ(Hud().TextLevelTime->GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    States, HUDLevelTimeTest,
    ::testing::Values(LevelTimeCase{"running", true, false, true, 0.2f, "00:12"},
                      LevelTimeCase{"stopped", false, false, true, 0.5f, "00:30"},   // waiting, crashed, timed out
                      LevelTimeCase{"finished", true, true, true, 0.5f, "00:30"},    // the road's end was reached
                      LevelTimeCase{"no pattern", true, false, false, 0.5f, "00:30"}),  // before the start routine
    [](const auto& info) {
      // Test names may not contain spaces, so "no pattern" becomes "nopattern".
      std::string name = info.param.what;
      std::erase(name, ' ');
      return name;
    });

// The current choices are 2 and 1, not 0, so a highlight stuck on the first button would fail.
// They are set before the load because the tints are read straight after it, with no frame
// between.
TEST_F(HUDTest, TheCurrentCarAndTrailerButtonsAreYellowAndAPressReloadsWithTheNewChoice) {
  Player().CurrentCar = 2;
  Player().CurrentTrailer = 1;
  engine.SetDeveloperMode(true);
  LoadLevel();
  // Checks the whole row, so exactly one button has the selected colour and the others have the
  // plain one.
  auto expectTints = [](const engine::List<engine::Ref<engine::Button>>& buttons, int current) {
    for (int i = 0; i < buttons.Count(); ++i)
      EXPECT_EQ(buttons[i]->TargetGraphic()->Color(), i == current ? HUD::TEST_SELECTED_COLOR : HUD::TEST_OTHER_COLOR)
          << buttons[i]->Name();
  };
  expectTints(Hud().ButtonsTestCar, 2);
  expectTints(Hud().ButtonsTestTrailers, 1);

  Hud().OnGameStart();
  // The trailer goes from 1 to 2 while the car stays at 2: a press changes only its own kind.
  ASSERT_TRUE(Hud().ButtonsTestTrailers[2]->Click());
  EXPECT_EQ(Player().CurrentTrailer, 2);
  EXPECT_EQ(Player().CurrentCar, 2);
  // The press only asks for the load, which is carried out during the next step. The HUD is
  // fetched again after that step, since a reference kept from before the load might no longer be
  // valid.
  EXPECT_TRUE(LoadPending());
  Step();
  EXPECT_EQ(Hud().ButtonsTestTrailers[2]->TargetGraphic()->Color(), HUD::TEST_SELECTED_COLOR);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), LEVEL);
}

// Developer mode is needed here: without it both lists are empty and the loops would check
// nothing.
TEST_F(HUDTest, DisablingTakesEveryRunTimeActionOffTheTestButtons) {
  engine.SetDeveloperMode(true);
  LoadLevel();
  // An action the HUD did not add itself. Disabling clears the button's whole list, so the count
  // must be 0 and not the 1 that removing just the HUD's own action would leave.
  Hud().ButtonsTestCar[0]->OnClick().Add([] {});
  Hud().SetEnabled(false);
  for (auto& button : Hud().ButtonsTestCar) EXPECT_EQ(button->OnClick().Count(), 0);
  for (auto& button : Hud().ButtonsTestTrailers) EXPECT_EQ(button->OnClick().Count(), 0);
}

// The keys decide whether the chests come first; the cargo count decides whether the cargo reward
// is shown at all.
struct LevelEndCase {
  int keys;
  int cargoCount;
  bool cargoShown;
};

class HUDLevelEndTest : public HudFixture, public ::testing::WithParamInterface<LevelEndCase> {};

// Both ways to the completed panel must end in the same state. With 2 keys it opens within the
// call. With 3 or more the chests open first and the figures have to be kept until their continue
// button is pressed, so "x40" is checked after that press too.
TEST_P(HUDLevelEndTest, TheCompletedPanelOpensWithTheLevelsCargoFiguresWithOrWithoutTheChests) {
  const auto& c = GetParam();
  LoadLevelAndSettle();
  RunAttempt(12.7f);
  Step();
  Player().Keys = c.keys;
  Hud().OnLevelComplete(c.cargoCount, 40);
  if (c.keys >= 3) {
    EXPECT_TRUE(IsActive("PanelGambleChests"));
    EXPECT_FALSE(IsActive("PanelLevelCompleted"));
    ASSERT_TRUE(Hud().PanelGambleChests->ButtonContinue->Click());
  }
  EXPECT_FALSE(Hud().ObjBarProgress->ActiveSelf());
  EXPECT_TRUE(IsActive("PanelLevelCompleted"));
  EXPECT_EQ(Hud().PanelLevelCompleted->TextCargoValue->GetText(), "x40");
  EXPECT_EQ(Hud().PanelLevelCompleted->ObjRewardCargo->ActiveSelf(), c.cargoShown);
}

// The names come from the key counts (Keys2, Keys3, Keys5), so a new row needs a count not used
// yet. The last row has no cargo: the reward object is hidden, yet its text is still written.
INSTANTIATE_TEST_SUITE_P(Keys, HUDLevelEndTest,
                         ::testing::Values(LevelEndCase{2, 3, true},    // too few keys: the panel at once
                                           LevelEndCase{3, 3, true},    // the chests first, then the panel
                                           LevelEndCase{5, 0, false}),  // the same figures after the chests
                         [](const auto& info) { return "Keys" + std::to_string(info.param.keys); });

// The camera has to belong to the level's scene and be in the main camera's overlay list. Its mask
// is the UI layer's bit alone, so it does not draw the level a second time.
TEST_F(HUDTest, TheHudCameraMovesIntoTheLevelAndIsStackedOnceOnItsMainCamera) {
  LoadLevel();
  auto mainCamera = Gameplay().CameraMain;
  engine::Scene& level = *engine::SceneManager::GetSceneByName(LEVEL);
  EXPECT_EQ(&Hud().CameraHUD->GetGameObject().GetScene(), &level);
  ASSERT_EQ(mainCamera->overlayCameras.size(), 1u);
  EXPECT_EQ(mainCamera->overlayCameras[0], Hud().CameraHUD);
  EXPECT_EQ(Hud().CameraHUD->cullingMask, 1u << engine::Layers::UI);

  // Setting up the same pair again must not add a second entry, which would stack the HUD camera
  // twice.
  Hud().SetupCamera(*mainCamera, level);
  EXPECT_EQ(mainCamera->overlayCameras.size(), 1u);
}

}  // namespace
}  // namespace game
