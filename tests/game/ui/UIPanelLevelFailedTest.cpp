// The crash panel offers one continue per attempt, and none after a second time-out.
#include "engine/ui/Button.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIPanelLevelFailed.h"

namespace game {
namespace {

// Checks when the crash panel offers its continue button. Each case sets AlreadyContinued, calls
// Show with its fromTime flag and expects the button only if both are false, while restart and a
// full timer are expected in every case.
struct ContinueCase {
  const char* what;
  bool alreadyContinued;
  bool fromTime;
  bool continueShown;
};

class UIPanelLevelFailedTest : public testing::HudFixture, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(UIPanelLevelFailedTest, TheContinueButtonShowsOnlyForAFirstCrash) {
  const auto& c = GetParam();
  LoadLevel();
  auto& panel = *Hud().PanelLevelFailed;
  // Set before Show, which is where the panel decides about the button.
  panel.AlreadyContinued = c.alreadyContinued;
  panel.Show(c.fromTime);
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  EXPECT_EQ(panel.ButtonContinue->GetGameObject().ActiveSelf(), c.continueShown);
  EXPECT_TRUE(panel.ButtonRestart->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(panel.Timer(), UIPanelLevelFailed::TIME_TO_CONTINUE);
}

INSTANTIATE_TEST_SUITE_P(Crashes, UIPanelLevelFailedTest,
                         ::testing::Values(ContinueCase{"FirstCrash", false, false, true},
                                           ContinueCase{"CrashAfterAContinue", true, false, false},
                                           ContinueCase{"TimeOutAfterTheExtension", false, true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Has no parameter, so the reopening test runs once and not once per case.
class UIPanelLevelFailedReopenTest : public testing::HudFixture {};

TEST_F(UIPanelLevelFailedReopenTest, ACrashAfterAClosedTimeOutPanelOffersTheContinueAgain) {
  LoadLevel();
  auto& panel = *Hud().PanelLevelFailed;
  // The time-out hides the button but must not use up the continue, so the next Show has to switch
  // the button back on.
  panel.Show(true);
  panel.GetGameObject().SetActive(false);
  panel.Show(false);
  EXPECT_TRUE(panel.ButtonContinue->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
