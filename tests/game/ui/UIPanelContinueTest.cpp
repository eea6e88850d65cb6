// The countdown of the crash and time-out panels runs on real time while the game stands
// still, hides its image at the end and changes nothing else; restart reloads the level.
#include <functional>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIPanelLevelFailed.h"
#include "game/ui/UIPanelOutOfTime.h"

namespace game {
namespace {

// Runs the same tests against two panels that share the UIPanelContinue base. Each PanelCase pairs
// a scene object's name with a function that opens that panel through the HUD and hands it back as
// the base type. Open loads the level, starts the game and opens the panel; the tests then step
// frames or click buttons and read the result from the panel and the scene manager.
struct PanelCase {
  const char* name;
  std::function<UIPanelContinue&(HUD&)> open;
};

class UIPanelContinueTest : public testing::HudFixture, public ::testing::WithParamInterface<PanelCase> {
 protected:
  UIPanelContinue& Open() {
    LoadLevel();
    Hud().OnGameStart();
    // Zeroed before the panel opens, so a countdown fed by scaled time would not move at all.
    engine::Time::SetTimeScale(0.0f);
    return GetParam().open(Hud());
  }
};

TEST_P(UIPanelContinueTest, TheCountdownRunsOnRealTimeAtTimeScaleZero) {
  auto& panel = Open();
  Step(150);  // 2.5 s of real time
  // Half filled after 2.5 s puts the whole countdown at 5 s; the tolerance of 0.01 allows about
  // 0.05 s, or three frames.
  EXPECT_NEAR(panel.ImageContinue->FillAmount(), 0.5f, 0.01f);
  EXPECT_TRUE(panel.ImageContinue->GetGameObject().ActiveSelf());

  // 150 + 151 = 301 steps, one more than the 300 that make 5 s, so rounding in the summed frame
  // times cannot leave the countdown just short.
  Step(151);
  EXPECT_FALSE(panel.ImageContinue->GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel.ButtonContinue->GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel.ButtonContinue->IsInteractable());
  EXPECT_FALSE(LoadPending());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_P(UIPanelContinueTest, RestartReloadsTheLevel) {
  auto& panel = Open();
  Step();
  ASSERT_TRUE(panel.ButtonRestart->Click());
  // LEVEL was already the active scene, so its name alone would prove nothing: this pending load
  // and the closed panel afterwards show the reload.
  EXPECT_TRUE(LoadPending());
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), LEVEL);
  EXPECT_FALSE(IsActive(GetParam().name));
}

TEST_P(UIPanelContinueTest, ClosingThePanelTakesBackItsOwnActionsOnly) {
  auto& panel = Open();
  // Stands for an action added by other code; it is the one still counted after closing.
  panel.ButtonRestart->OnClick().Add([] {});
  panel.GetGameObject().SetActive(false);
  EXPECT_EQ(panel.ButtonContinue->OnClick().Count(), 0);
  EXPECT_EQ(panel.ButtonRestart->OnClick().Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Panels, UIPanelContinueTest,
                         ::testing::Values(PanelCase{"PanelLevelFailed",
                                                     [](HUD& hud) -> UIPanelContinue& {
                                                       // false means a crash; a failure by time would hide
                                                       // the continue button that the countdown test
                                                       // expects to see.
                                                       hud.PanelLevelFailed->Show(false);
                                                       return *hud.PanelLevelFailed;
                                                     }},
                                           PanelCase{"PanelOutOfTime",
                                                     [](HUD& hud) -> UIPanelContinue& {
                                                       hud.ShowPanelTimeOut();
                                                       return *hud.PanelOutOfTime;
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
