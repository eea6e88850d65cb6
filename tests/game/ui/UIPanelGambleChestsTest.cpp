// The gamble chests on the real HUD scene: opening at a level's end, the keys' cycle, coin and
// car chests, the panel closing at once when no car is left to win, and leaving it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIPanelGambleChestItem.h"
#include "game/ui/UIPanelGambleChests.h"
#include "game/ui/UIPanelLevelCompleted.h"

namespace game {
namespace {

using testing::HudFixture;

// Takes the gamble panel from the end of a level to its closing. CompleteWithKeys loads a level,
// hands the player some keys and ends the level, which opens the panel; the tests then open chests
// by a button click or through OnChestClick and read the outcome from the panel, the player's
// progress and the log. The cars a player owns must be set before CompleteWithKeys, because the
// panel picks the car to win while it opens.
class UIPanelGambleChestsTest : public HudFixture {
 protected:
  UIPanelGambleChests& Chests() { return *Hud().PanelGambleChests; }

  // The level ends with `keys` keys held.
  UIPanelGambleChests& CompleteWithKeys(int keys) {
    LoadLevelAndSettle();
    // Set between the load and the level's end, since completing the level takes the keys from the
    // player.
    Player().Keys = keys;
    Hud().OnLevelComplete(2, 10);
    return Chests();
  }
  // The first chest not yet opened holding `reward`.
  UIPanelGambleChestItem& ClosedChest(GambleChestReward reward) {
    // An opened chest has its button switched off, so the interactable flag is what keeps it from
    // being found again.
    for (auto& chest : Chests().Chests)
      if (chest->RewardData.Reward == reward && chest->Button->Interactable()) return *chest;
    // A reference cannot say that nothing was found, and the ASSERT macros work only in functions
    // returning void, so an exception ends the test.
    throw std::runtime_error("no closed chest of that kind");
  }
  std::vector<bool> KeyIcons() {
    std::vector<bool> on;
    for (auto& icon : Chests().ObjectsKeyOn) on.push_back(icon->ActiveSelf());
    return on;
  }
  bool LeaveOffered() {
    bool close = Chests().ButtonClose->GetGameObject().ActiveSelf();
    EXPECT_EQ(Chests().ButtonMoreKeys->GetGameObject().ActiveSelf(), close) << "the two buttons go together";
    return close;
  }
  // Opens `count` coin chests through the panel, whatever view is shown.
  void OpenCoinChests(int count) {
    // The handler is called directly, past the button's own check. The panel must hold at least
    // `count` keys: without one the chest stays closed and the same chest would be found each time
    // round.
    for (int i = 0; i < count; ++i) Chests().OnChestClick(ClosedChest(GambleChestReward::Coins));
  }
};

TEST_F(UIPanelGambleChestsTest, CompletingWithFiveKeysSpendsThemAllAndGivesThePanelThree) {
  auto& panel = CompleteWithKeys(5);
  EXPECT_TRUE(IsActive("PanelGambleChests"));
  EXPECT_FALSE(IsActive("PanelLevelCompleted"));
  EXPECT_EQ(engine::Log::CountContaining("Gambling Show"), 1);
  EXPECT_EQ(Player().Keys, 0);
  EXPECT_EQ(panel.Keys, 3);
  EXPECT_EQ(panel.ChestsOpened(), 0);
  EXPECT_EQ(KeyIcons(), std::vector<bool>({true, true, true}));
  EXPECT_FALSE(LeaveOffered());
  EXPECT_TRUE(panel.PanelScreen->ActiveSelf());
  EXPECT_FALSE(panel.PanelCarReward->ActiveSelf());
  // ActiveInHierarchy also needs the parents to be active, so this proves that the button can be
  // seen and not just that it is switched on.
  EXPECT_TRUE(panel.ButtonContinue->GetGameObject().ActiveInHierarchy());
}

TEST_F(UIPanelGambleChestsTest, TheCarToWinIsALockedCarAndTheOnlyOneOnThePodium) {
  // Cars 4 and 7 stay locked, so the panel has a choice of two and either is accepted; the podium
  // must then match the one it chose.
  for (int i = 0; i < 9; ++i) Player().Cars[i] = i != 4 && i != 7;
  auto& panel = CompleteWithKeys(3);
  ASSERT_TRUE(panel.CarRewardID == 4 || panel.CarRewardID == 7) << panel.CarRewardID;
  for (int i = 0; i < panel.CarsPodium.Count(); ++i)
    EXPECT_EQ(panel.CarsPodium[i]->ActiveSelf(), i == panel.CarRewardID);
}

TEST_F(UIPanelGambleChestsTest, EveryChestGetsOneOfTheRewardsOnce) {
  auto& panel = CompleteWithKeys(3);
  ASSERT_EQ(panel.Chests.Count(), 9);
  // Each reward becomes one number, twice its coins plus its kind, so that plain lists can be
  // compared. Doubling keeps the lowest bit free: with a kind of 0 or 1, 50 coins give 100 or 101,
  // which no other coin amount can produce.
  std::vector<int> dealt;
  std::vector<int> listed;
  for (auto& chest : panel.Chests)
    dealt.push_back(chest->RewardData.Coins * 2 + static_cast<int>(chest->RewardData.Reward));
  for (auto& reward : panel.Rewards) listed.push_back(reward.Coins * 2 + static_cast<int>(reward.Reward));
  // Sorting removes the order of dealing but keeps duplicates, so a reward dealt twice or left out
  // still makes the lists differ.
  std::sort(dealt.begin(), dealt.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(dealt, listed);
  for (auto& chest : panel.Chests) {
    EXPECT_EQ(chest->TextCoins->GetText(), std::to_string(chest->RewardData.Coins));
    EXPECT_TRUE(chest->ObjChest->ActiveSelf());
    EXPECT_FALSE(chest->ObjCoins->ActiveSelf());
    EXPECT_FALSE(chest->ObjCar->ActiveSelf());
  }
}

TEST_F(UIPanelGambleChestsTest, ACoinChestPaysWhatItShowsOnceAndKeysRunOutAfterThree) {
  auto& panel = CompleteWithKeys(3);
  // Set after the level has ended, so nothing paid earlier enters the sum below.
  Player().Coins = 40;
  auto& chest = ClosedChest(GambleChestReward::Coins);
  ASSERT_TRUE(chest.Button->Click());
  EXPECT_EQ(Player().Coins, 40 + chest.RewardData.Coins);
  EXPECT_FALSE(chest.Button->Interactable());
  EXPECT_FALSE(chest.ObjChest->ActiveSelf());
  EXPECT_TRUE(chest.ObjCoins->ActiveSelf());
  EXPECT_FALSE(chest.ObjCar->ActiveSelf());
  EXPECT_FALSE(chest.Button->Click()) << "an open chest cannot be pressed again";
  // Two keys are left and the last icon is off: the icons go out from the end of the row.
  EXPECT_EQ(KeyIcons(), std::vector<bool>({true, true, false}));

  OpenCoinChests(2);
  EXPECT_EQ(panel.Keys, 0);
  int coins = Player().Coins;
  auto& another = ClosedChest(GambleChestReward::Coins);
  // The click itself succeeds because the button stays interactable without a key. The refusal
  // comes from the panel's handler, which must pay nothing and leave the chest closed.
  ASSERT_TRUE(another.Button->Click());
  EXPECT_EQ(Player().Coins, coins) << "no key, no chest";
  EXPECT_TRUE(another.Button->Interactable());
  EXPECT_EQ(panel.ChestsOpened(), 3);
}

TEST_F(UIPanelGambleChestsTest, MoreKeysAreOfferedAfterThreeAndSixChestsButNotAfterNine) {
  auto& panel = CompleteWithKeys(3);
  struct Round {
    int chests;  // opened in all after this round
    bool offered;
  };
  // The totals run on from round to round and use up all nine chests: 3 + 3 + 2 coin chests and
  // the car chest as the ninth.
  const Round rounds[] = {{3, true}, {6, true}, {9, false}};
  for (const auto& round : rounds) {
    // The first round spends the keys brought from the level. Later rounds start with none, so the
    // more-keys button has to refill the panel to three, which also hides both buttons again.
    if (round.chests > 3) {
      ASSERT_TRUE(panel.ButtonMoreKeys->Click());
      EXPECT_EQ(panel.Keys, 3);
      EXPECT_EQ(KeyIcons(), std::vector<bool>({true, true, true}));
      EXPECT_FALSE(LeaveOffered());
    }
    OpenCoinChests(2);
    EXPECT_FALSE(LeaveOffered()) << "a key is left";
    // The car chest is opened last, so the chest view stays for the coin chests.
    if (round.chests == 9)
      panel.OnChestClick(ClosedChest(GambleChestReward::Car));
    else
      OpenCoinChests(1);
    EXPECT_EQ(panel.ChestsOpened(), round.chests);
    EXPECT_EQ(LeaveOffered(), round.offered) << round.chests << " chests";
  }
}

TEST_F(UIPanelGambleChestsTest, TheCarChestShowsTheCarWonOnTheRaisedPodiumAndMakesItTheCurrentCar) {
  auto& panel = CompleteWithKeys(3);
  int car = panel.CarRewardID;
  // -1 would mean that there is no car to win, and 0 would make the last check below pass by
  // itself, since CurrentCar is set to 0 before the second car chest.
  ASSERT_GE(car, 1);
  auto& chest = ClosedChest(GambleChestReward::Car);
  ASSERT_TRUE(chest.Button->Click());
  EXPECT_TRUE(panel.PanelCarReward->ActiveSelf());
  EXPECT_FALSE(panel.PanelScreen->ActiveSelf());
  EXPECT_TRUE(chest.ObjCar->ActiveSelf());
  EXPECT_EQ(panel.CarsPodiumTransform->LocalPosition(), glm::vec3(0.0f, 150.0f, -750.0f));
  EXPECT_EQ(panel.CarsPodiumTransform->LocalScale(), glm::vec3(1.3f));
  EXPECT_TRUE(Player().Cars[car]);
  EXPECT_EQ(Player().CurrentCar, car);

  // Claimed: neither view; the panel is left through its continue button.
  ASSERT_TRUE(panel.ButtonClaimCar->Click());
  EXPECT_FALSE(panel.PanelCarReward->ActiveSelf());
  EXPECT_FALSE(panel.PanelScreen->ActiveSelf());

  // A second car chest in the same showing grants the same car.
  auto& second = ClosedChest(GambleChestReward::Coins);
  second.RewardData = {GambleChestReward::Car, 0, 0};
  // Without this reset the value left by the first car chest would satisfy the check even if the
  // second did nothing.
  Player().CurrentCar = 0;
  // Both views are hidden after the claim, so the handler is called directly and not through the
  // chest's button.
  panel.OnChestClick(second);
  EXPECT_EQ(Player().CurrentCar, car);
}

TEST_F(UIPanelGambleChestsTest, WithNoCarLeftToWinThePanelClosesAtOnceAndTheKeysAreGone) {
  for (int i = 0; i < 9; ++i) Player().Cars[i] = true;
  auto& panel = CompleteWithKeys(4);
  EXPECT_EQ(engine::Log::CountContaining("No Cars to win = aborting"), 1);
  EXPECT_EQ(engine::Log::CountContaining("Gambling Close"), 1);
  EXPECT_EQ(panel.CarRewardID, -1);
  EXPECT_FALSE(IsActive("PanelGambleChests"));
  EXPECT_TRUE(IsActive("PanelLevelCompleted"));
  EXPECT_EQ(Player().Keys, 0);
  // The 10 is the second argument of OnLevelComplete(2, 10): the figures must reach the completed
  // panel even when the gamble panel closes during its own opening.
  EXPECT_EQ(Hud().PanelLevelCompleted->TextCargoValue->GetText(), "x10") << "with the level's cargo figures";
}

TEST_F(UIPanelGambleChestsTest, LeavingOpensTheCompletedPanelAndTakesBackTheClickActions) {
  auto& panel = CompleteWithKeys(3);
  // Spending all three keys is what brings up the close button.
  OpenCoinChests(3);
  ASSERT_TRUE(panel.ButtonClose->Click());
  EXPECT_FALSE(IsActive("PanelGambleChests"));
  EXPECT_TRUE(IsActive("PanelLevelCompleted"));
  EXPECT_EQ(engine::Log::CountContaining("Gambling Close"), 1);
  // An action left behind here would run a second time per click once the panel had been opened
  // again.
  for (auto* button : {&panel.ButtonMoreKeys, &panel.ButtonClose, &panel.ButtonContinue, &panel.ButtonClaimCar})
    EXPECT_EQ((*button)->OnClick().Count(), 0);
}

}  // namespace
}  // namespace game
