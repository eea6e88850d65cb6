// The level-completed panel: the reward paid when it opens and how it is shown, the doubled
// reward, a balance near the top of its range, and what the next and close buttons ask of
// the next menu.
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIPanelLevelCompleted.h"

namespace game {
namespace {

using testing::HudFixture;

// Opens the level-completed panel with a chosen time left and balance, then checks the payout and
// what its buttons ask for. Complete runs the attempt first, because the reward depends on the
// time it leaves, and sets the balance right before opening, because opening is what pays. The
// button tests read Menu::NEED_GARAGE, a static flag that outlives the scene, and the pending load
// that the next Step carries out.
class UIPanelLevelCompletedTest : public HudFixture {
 protected:
  // The level ends with `timer` seconds left and `coins` in the balance.
  UIPanelLevelCompleted& Complete(float timer, int coins, int cargoCount = 1, int cargoValue = 5) {
    LoadLevelAndSettle();
    RunAttempt(timer);
    Step();
    Player().Coins = coins;
    Hud().ShowPanelLevelCompleted(cargoCount, cargoValue);
    return *Hud().PanelLevelCompleted;
  }
};

// One time left and the payout it must give. bonusText is the part paid for seconds alone and
// reward adds the fixed 100: 9.9996 s rounds to 10 s, so the bonus is 10 × 5 = 50 and the reward
// 150, where cutting the fraction first would give 45 and 145.
struct RewardCase {
  float timer;
  int cargoCount;
  int reward;
  const char* bonusText;
  const char* timeText;
};

class UIPanelLevelCompletedRewardTest : public UIPanelLevelCompletedTest,
                                        public ::testing::WithParamInterface<RewardCase> {};

TEST_P(UIPanelLevelCompletedRewardTest, OpeningPaysOneHundredAndFivePerWholeSecondLeft) {
  const auto& c = GetParam();
  // The cargo value of 7 shows up in its own label only; the expected rewards do not depend on it.
  auto& panel = Complete(c.timer, 500, c.cargoCount, 7);

  EXPECT_EQ(panel.Reward(), c.reward);
  EXPECT_EQ(Player().Coins, 500 + c.reward);
  EXPECT_EQ(panel.TextRewardCargo->GetText(), c.bonusText);
  EXPECT_EQ(panel.TextCountCargo->GetText(), c.timeText);
  EXPECT_EQ(panel.ObjRewardCargo->ActiveSelf(), c.cargoCount > 0);
  EXPECT_EQ(panel.TextReward->GetText(), "100");
  EXPECT_EQ(panel.TextRewardPerSecond->GetText(), "x5");
  EXPECT_EQ(panel.TextCargoValue->GetText(), "x7");
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  EXPECT_EQ(engine::Log::CountContaining("SHOW FINISH"), 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    TimeLeft, UIPanelLevelCompletedRewardTest,
    ::testing::Values(RewardCase{12.7f, 3, 160, "60", "00:12"},    // 5 × 12 whole seconds
                      RewardCase{0.0004f, 1, 100, "0", "00:00"},   // 0 ms after rounding
                      RewardCase{9.9996f, 2, 150, "50", "00:10"},  // rounded to 10 s first
                      RewardCase{12.7f, 0, 160, "60", "00:12"}));  // no cargo: the bonus is paid, its row hidden

TEST_F(UIPanelLevelCompletedTest, TheDoubledRewardPaysAgainAsksForTheGarageAndGoesOn) {
  // 12.7 s left is worth 160, so opening makes 900 + 160 = 1060 and the click pays the same 160
  // again, 1220.
  auto& panel = Complete(12.7f, 900);
  EXPECT_EQ(Player().Coins, 1060);
  ASSERT_TRUE(panel.ButtonX2->Click());
  EXPECT_EQ(Player().Coins, 1220);
  EXPECT_TRUE(Menu::NEED_GARAGE);
  EXPECT_TRUE(LoadPending());
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), LEVEL);
}

TEST_F(UIPanelLevelCompletedTest, ABalanceNearTheTopStopsThereInsteadOfTurningNegative) {
  constexpr int TOP = std::numeric_limits<int32_t>::max();
  // A plain sum would pass the largest 32-bit value by 150, which a signed int cannot hold, so the
  // payment has to be capped.
  auto& panel = Complete(12.7f, TOP - 10);
  EXPECT_EQ(Player().Coins, TOP) << "160 paid onto 10 below the top";
  ASSERT_TRUE(panel.ButtonX2->Click());
  EXPECT_EQ(Player().Coins, TOP);
  EXPECT_TRUE(Menu::NEED_GARAGE);
}

TEST_F(UIPanelLevelCompletedTest, NextAsksForTheGarageFromOneThousandCoinsOnAndKeepsAnEarlierRequest) {
  struct Row {
    bool before;
    int coins;
    bool after;
  };
  const Row rows[] = {
      {false, 999, false},  // not yet rich enough
      {true, 999, true},    // left as it was
      {false, 1000, true},  // exactly the threshold
  };
  for (const auto& row : rows) {
    // Opening still pays the fixed 100, so the row's balance and flag are written afterwards; the
    // button then sees exactly 999 or 1000 coins.
    auto& panel = Complete(0.0f, 0);
    Menu::NEED_GARAGE = row.before;
    Player().Coins = row.coins;
    ASSERT_TRUE(panel.ButtonNext->Click());
    EXPECT_EQ(Menu::NEED_GARAGE, row.after) << row.coins;
    EXPECT_TRUE(LoadPending());
    // Carries out the requested load, so the next row does not start with one still pending.
    Step();
  }
}

TEST_F(UIPanelLevelCompletedTest, CloseClearsTheGarageRequestWhateverTheBalanceAndLoadsTheMenu) {
  // 5000 coins are far above the 1000 from which the next button asks for the garage, so a cleared
  // flag shows that closing ignores the balance.
  auto& panel = Complete(30.0f, 5000);
  Menu::NEED_GARAGE = true;
  ASSERT_TRUE(panel.ButtonClose->Click());
  EXPECT_FALSE(Menu::NEED_GARAGE);
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), MenuScene::NAME);
}

TEST_F(UIPanelLevelCompletedTest, ClosingThePanelTakesBackItsOwnActionsOnly) {
  LoadLevel();
  auto& panel = *Hud().PanelLevelCompleted;
  panel.ButtonNext->OnClick().Add([] {});
  Hud().ShowPanelLevelCompleted(1, 1);
  // One is the test's own action, added while the panel was closed, the other the panel's, added
  // on opening.
  EXPECT_EQ(panel.ButtonNext->OnClick().Count(), 2);
  panel.GetGameObject().SetActive(false);
  EXPECT_EQ(panel.ButtonNext->OnClick().Count(), 1);
  EXPECT_EQ(panel.ButtonX2->OnClick().Count(), 0);
  EXPECT_EQ(panel.ButtonClose->OnClick().Count(), 0);
}

}  // namespace
}  // namespace game
