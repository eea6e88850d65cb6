// The garage on the real HUD scene over a small level with nine cars and three trailers:
// pages and selection, prices, the random unlock and its highlight, unlocks cut short by
// closing or turning the page, the showcase trailer's cargo, free coins.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/LevelFixture.h"
#include "game/ui/UIGarage.h"
#include "game/ui/UIGarageCarItem.h"

namespace game {
namespace {

// Drives the garage through the menu that owns it. Tests set the player's items and selection
// before loading when the layout has to start from them, and set coins directly when only the
// balance matters.
class UIGarageTest : public testing::LevelFixture {
 protected:
  static constexpr int CARS = 9;
  static constexpr int TRAILERS = 3;

  // The counts are the constants the tests loop over, so the level and the loops can't drift
  // apart.
  void LoadGarageLevel() { LoadAndPlace({.Cars = CARS, .Trailers = TRAILERS}); }
  // Looked up at each call, so it finds the new garage after a reload, when a reference kept from
  // before no longer holds.
  UIGarage& Garage() { return *Menu::Instance()->Garage; }
  UIGarage& Open() {
    Menu::Instance()->OnButtonGarageClick();
    return Garage();
  }

  // Owns exactly the listed items of one kind.
  static void Own(engine::List<bool>& owned, const std::vector<int>& indices) {
    // Writes every entry, so an item missing from the list becomes locked, the first one included.
    for (int i = 0; i < owned.Count(); ++i) owned[i] = std::find(indices.begin(), indices.end(), i) != indices.end();
  }
  static int OwnedCount(const engine::List<bool>& owned) {
    return static_cast<int>(std::count(owned.begin(), owned.end(), true));
  }
  static bool IsOwned(const engine::List<bool>& owned, int index) { return owned.Items()[static_cast<size_t>(index)]; }

  // Frames until the unlock animation is over; it takes about two seconds.
  void RunUnlock() {
    // The bound of 600 frames turns an animation that never ends into a failure instead of a hang.
    // The assertion leaves only this helper; the calling test goes on.
    for (int i = 0; i < 600 && Garage().IsAnim(); ++i) Step();
    ASSERT_FALSE(Garage().IsAnim());
  }
  // The locked items whose selection frame is on: the highlight.
  std::vector<int> Highlighted(const std::vector<int>& locked) {
    // Looks at the given items alone, since the player's current car may carry a selection frame
    // of its own.
    std::vector<int> on;
    for (int i : locked)
      if (Garage().Cars[i]->ObjSelected->ActiveSelf()) on.push_back(i);
    return on;
  }
};

TEST_F(UIGarageTest, OpeningShowsTheCarPageWithThePlayersCarSelectedAndItsTrailerEmpty) {
  LoadGarageLevel();
  UIGarage& garage = Open();
  EXPECT_EQ(garage.CurrentPage, UIGarage::PAGE_CARS);
  EXPECT_TRUE(garage.ObjPageCars->ActiveSelf());
  EXPECT_FALSE(garage.ObjPageTrailers->ActiveSelf());
  // A new player owns item 0 alone, so a single flag predicts the collected marks, the selection
  // frame and the podium of every item.
  for (int i = 0; i < CARS; ++i) {
    auto& item = *garage.Cars[i];
    bool owned = i == 0;
    EXPECT_EQ(item.CarIndex, i);
    EXPECT_EQ(item.ObjCollected->ActiveSelf(), owned) << i;
    EXPECT_EQ(item.ObjCollectedBackground->ActiveSelf(), owned) << i;
    EXPECT_EQ(item.ObjNotCollectedBackground->ActiveSelf(), !owned) << i;
    EXPECT_EQ(item.ObjSelected->ActiveSelf(), owned) << i;
    EXPECT_EQ(garage.CarsPodium[i]->ActiveSelf(), owned) << i;
  }
  EXPECT_TRUE(garage.ButtonUnlockRandom->GetGameObject().ActiveSelf());
  EXPECT_TRUE(garage.ButtonFreeCoins->GetGameObject().ActiveSelf());
  // The trailer behind the menu is emptied while the garage is open; closing shows its cargo
  // again.
  for (auto& unit : TheTrailer().Cargo) EXPECT_FALSE(unit->GetGameObject().ActiveSelf());
}

TEST_F(UIGarageTest, OpeningMakesThePanelsSelectionTheCurrentCar) {
  // Set before the load, because the panel takes its starting selection from the player then.
  Own(Player().Cars, {0, 3});
  Player().CurrentCar = 3;
  LoadGarageLevel();
  EXPECT_EQ(Garage().CurrentCarSelected, 3) << "the layout starts from the player's car";
  Open();
  EXPECT_EQ(Player().CurrentCar, 3);
  Garage().OnButtonCloseClick();

  // A layout that names another car wins over the player's selection.
  Garage().CurrentCarSelected = 0;
  // Opening copies the panel's selection to the player and rebuilds the car, so the 3 chosen
  // earlier gives way to 0.
  Open();
  EXPECT_EQ(Player().CurrentCar, 0);
  EXPECT_EQ(Car().Name(), "Car0");
}

struct PriceCase {
  const char* what;
  int page;
  std::vector<int> cars;
  std::vector<int> trailers;
  int price;
};

// The parameter comes through the interface alone, because the fixture already derives from the
// test base class and TestWithParam would bring in a second one.
class UIGaragePriceTest : public UIGarageTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(UIGaragePriceTest, ThePriceIsAThousandPerOwnedItemOfThePageAndTheUnlockNeedsIt) {
  const auto& c = GetParam();
  Own(Player().Cars, c.cars);
  Own(Player().Trailers, c.trailers);
  LoadGarageLevel();
  UIGarage& garage = Open();
  garage.SetPage(c.page);
  // One coin short and then the exact price pin the limit: with three cars owned, 2999 is refused
  // and 3000 accepted. The balance is written directly, so a frame has to pass before the button
  // follows it.
  Player().Coins = c.price - 1;
  Step();
  EXPECT_EQ(garage.TextPrice->GetText(), std::to_string(c.price));
  EXPECT_FALSE(garage.ButtonUnlockRandom->Interactable());
  Player().Coins = c.price;
  Step();
  EXPECT_TRUE(garage.ButtonUnlockRandom->Interactable());
}

// The trailer case owns four cars and two trailers, so counting the wrong list would show 4000
// instead of 2000.
INSTANTIATE_TEST_SUITE_P(
    Pages, UIGaragePriceTest,
    ::testing::Values(PriceCase{"DefaultsOnTheCarPage", UIGarage::PAGE_CARS, {0}, {0}, 1000},
                      PriceCase{"ThreeCarsOwned", UIGarage::PAGE_CARS, {0, 2, 5}, {0}, 3000},
                      PriceCase{"TrailerPageCountsTrailers", UIGarage::PAGE_TRAILERS, {0, 1, 2, 3}, {0, 1}, 2000},
                      // A page the layout does not have costs the first step.
                      PriceCase{"AnyOtherPage", 2, {0, 1, 2}, {0, 1}, 1000}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UIGarageTest, BuyingPaysAtOnceAndGrantsOneLockedCarWhenTheHighlightComesToRest) {
  LoadGarageLevel();
  UIGarage& garage = Open();
  // Exactly the price with one car owned, so the payment leaves 0.
  Player().Coins = 1000;
  Step();
  ASSERT_TRUE(garage.ButtonUnlockRandom->Click());
  EXPECT_EQ(Player().Coins, 0);
  EXPECT_TRUE(garage.IsAnim());
  EXPECT_EQ(OwnedCount(Player().Cars), 1) << "nothing is granted before the animation ends";
  // The balance is refilled so that a lack of coins can't be what stops the second press.
  Player().Coins = 5000;
  garage.ButtonUnlockRandom->Click();
  EXPECT_EQ(Player().Coins, 5000) << "a second press during the animation buys nothing";
  Step();
  EXPECT_FALSE(garage.ButtonUnlockRandom->Interactable());

  RunUnlock();
  EXPECT_EQ(OwnedCount(Player().Cars), 2);
  // The winner is random, so it is read back from the player, whom the grant has switched to it.
  int won = Player().CurrentCar;
  EXPECT_NE(won, 0);
  EXPECT_TRUE(IsOwned(Player().Cars, won));
  // The log line holds the page and then the item; one occurrence means the win was selected once.
  EXPECT_EQ(engine::Log::CountContaining("On Car Click 0 = " + std::to_string(won)), 1);
  EXPECT_EQ(Car().Name(), "Car" + std::to_string(won)) << "the car behind the menu is rebuilt";
  EXPECT_TRUE(garage.Cars[won]->ObjCollected->ActiveSelf());
  EXPECT_EQ(Player().Coins, 5000);
  Step();
  // Two cars are owned now, so the next one costs 2 × 1000.
  EXPECT_EQ(garage.TextPrice->GetText(), "2000");
}

TEST_F(UIGarageTest, TheLastLockedItemIsGrantedAtOnceAndThenTheShopButtonsHide) {
  // Eight of nine cars are owned, which makes the price 8000 and leaves item 8 as the only
  // possible win.
  Own(Player().Cars, {0, 1, 2, 3, 4, 5, 6, 7});
  Player().Coins = 8000;
  LoadGarageLevel();
  UIGarage& garage = Open();
  garage.OnButtonUnlockRandomClick();
  EXPECT_FALSE(garage.IsAnim());
  EXPECT_TRUE(IsOwned(Player().Cars, 8));
  EXPECT_EQ(Player().CurrentCar, 8);
  EXPECT_EQ(Player().Coins, 0);
  EXPECT_FALSE(garage.ButtonUnlockRandom->GetGameObject().ActiveSelf());
  EXPECT_FALSE(garage.ButtonFreeCoins->GetGameObject().ActiveSelf());

  // With nothing left to win, a press (say from a script) pays nothing.
  Player().Coins = 100000;
  // Calls the handler directly, because the button is hidden by now; the handler itself has to
  // refuse before it takes the price.
  garage.OnButtonUnlockRandomClick();
  EXPECT_EQ(Player().Coins, 100000);
}

struct SequenceCase {
  const char* what;
  std::vector<int> locked;
};

// The sequence is computed by a static function, so these cases need no scene or fixture.
class UIGarageSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(UIGarageSequenceTest, ShuffledCopiesWithoutABackToBackRepeatThenTheWinner) {
  const auto& c = GetParam();
  engine::List<int> locked{std::vector<int>(c.locked)};
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    engine::Random::InitState(seed);
    // The winner moves through the locked items with the seed: with {3, 7}, seed 1 picks 7 and
    // seed 2 picks 3.
    int winner = c.locked[seed % c.locked.size()];
    engine::List<int> sequence = UIGarage::HighlightSequence(locked, winner);
    // At least the minimum number of steps, plus the winner at the end.
    ASSERT_GE(sequence.Count(), UIGarage::HIGHLIGHT_STEPS + 1);
    EXPECT_EQ(sequence[sequence.Count() - 1], winner);
    for (int i = 0; i + 1 < sequence.Count(); ++i) {
      EXPECT_TRUE(locked.Contains(sequence[i]));
      // The last pair is left out, because the winner may equal the item highlighted just before
      // it.
      if (i + 2 < sequence.Count()) {
        EXPECT_NE(sequence[i], sequence[i + 1]) << "seed " << seed << " at " << i;
      }
    }
    // Fewer than a copy's length past the minimum: the last copy is the only one to overrun.
    EXPECT_LT(sequence.Count() - 1, UIGarage::HIGHLIGHT_STEPS + locked.Count());
  }
}

// With two items, no repeat means strict alternation, while longer lists also meet the seam
// between two shuffled copies.
INSTANTIATE_TEST_SUITE_P(Locked, UIGarageSequenceTest,
                         ::testing::Values(SequenceCase{"TwoItemsAlternate", {3, 7}},
                                           SequenceCase{"ThreeItems", {1, 4, 8}},
                                           SequenceCase{"EveryCarButTheFirst", {1, 2, 3, 4, 5, 6, 7, 8}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(UIGarageSequence, OneItemIsWonWithoutAHighlight) {
  // A single item could only repeat itself, so the result is the winner alone and the minimum
  // number of steps does not apply.
  engine::List<int> sequence = UIGarage::HighlightSequence(engine::List<int>{5}, 5);
  EXPECT_EQ(sequence, engine::List<int>{5});
}

TEST_F(UIGarageTest, TheHighlightStepsQuickenFromFifteenToTenHundredthsOfASecond) {
  // Leaves just two items locked, so that each step moves the highlight visibly; seven owned cars
  // make the price 7000.
  Own(Player().Cars, {0, 1, 2, 3, 4, 5, 6});
  Player().Coins = 7000;
  LoadGarageLevel();
  UIGarage& garage = Open();
  const std::vector<int> locked{7, 8};
  garage.OnButtonUnlockRandomClick();
  // Frames of 1/100 s; each entry: the item highlighted and for how many frames.
  std::vector<std::pair<int, int>> steps;
  // Each frame is sampled before time advances, so the first sample shows the highlight as the
  // press left it.
  for (int frame = 0; frame < 600 && garage.IsAnim(); ++frame) {
    auto on = Highlighted(locked);
    ASSERT_EQ(on.size(), 1u) << "one item at a time";
    // A change of item starts a new entry; otherwise the current step has lasted one frame more.
    if (steps.empty() || steps.back().first != on[0])
      steps.push_back({on[0], 1});
    else
      ++steps.back().second;
    // Hundredths of a second make a step's length readable as a frame count: 0.15 s is 15 frames.
    // One frame of tolerance below absorbs rounding in the summed time.
    Step(1, 0.01);
  }
  ASSERT_FALSE(garage.IsAnim());
  // Two items alternate, so each step shows; the winner may extend the last one.
  ASSERT_GE(steps.size(), static_cast<size_t>(UIGarage::HIGHLIGHT_STEPS));
  EXPECT_NEAR(steps[0].second, 15, 1);
  EXPECT_NEAR(steps[5].second, 13, 1);  // 0.15 - 5 × 0.005
  // After ten steps the length is 0.15 - 10 × 0.005 = 0.10 s and stays there. The last entry is
  // skipped, as the winner may lengthen it.
  for (size_t i = 10; i + 1 < steps.size(); ++i) EXPECT_NEAR(steps[i].second, 10, 1) << i;
  EXPECT_EQ(Player().CurrentCar, steps.back().first) << "the highlight comes to rest on the winner";
}

TEST_F(UIGarageTest, ALockedItemDoesNothingAndAnOwnedOneBecomesCurrentAtOnce) {
  Own(Player().Cars, {0, 2});
  LoadGarageLevel();
  UIGarage& garage = Open();
  // The press itself succeeds, since a locked item's button still reacts; it is the selection that
  // must not follow.
  ASSERT_TRUE(garage.Cars[4]->Button->Click());
  EXPECT_EQ(Player().CurrentCar, 0);
  EXPECT_FALSE(engine::Log::Contains("On Car Click"));
  EXPECT_FALSE(garage.Cars[4]->ObjSelected->ActiveSelf());

  ASSERT_TRUE(garage.Cars[2]->Button->Click());
  EXPECT_EQ(Player().CurrentCar, 2);
  EXPECT_EQ(engine::Log::CountContaining("On Car Click 0 = 2"), 1);
  EXPECT_TRUE(garage.CarsPodium[2]->ActiveSelf());
  EXPECT_FALSE(garage.CarsPodium[0]->ActiveSelf());
  EXPECT_TRUE(garage.Cars[2]->ObjSelected->ActiveSelf());
  EXPECT_FALSE(garage.Cars[0]->ObjSelected->ActiveSelf());
  EXPECT_EQ(Car().Name(), "Car2");
}

TEST_F(UIGarageTest, ClosingDuringTheUnlockStillGrantsAndSelectsThePaidCar) {
  LoadGarageLevel();
  UIGarage& garage = Open();
  Player().Coins = 1000;
  garage.OnButtonUnlockRandomClick();
  // A third of a second, well inside the two or so that the animation takes.
  Step(20);
  ASSERT_TRUE(garage.IsAnim());
  ASSERT_TRUE(garage.ButtonClose->Click());
  EXPECT_FALSE(garage.GetGameObject().ActiveSelf());
  EXPECT_FALSE(garage.IsAnim());
  EXPECT_EQ(OwnedCount(Player().Cars), 2);
  // Closing finishes the purchase on the spot, so the winner can be read without another frame.
  int won = Player().CurrentCar;
  EXPECT_TRUE(IsOwned(Player().Cars, won));
  EXPECT_NE(won, 0);
  EXPECT_EQ(Car().Name(), "Car" + std::to_string(won));
  EXPECT_EQ(Player().Coins, 0);
  for (auto& unit : TheTrailer().Cargo) EXPECT_TRUE(unit->GetGameObject().ActiveSelf());

  // More than three seconds, longer than a whole animation, so an unlock still running after the
  // close would have granted a second car by now.
  Step(200);
  EXPECT_EQ(OwnedCount(Player().Cars), 2) << "nothing more is granted later";
  // The price with two cars owned.
  Player().Coins = 2000;
  Open();
  Step();
  EXPECT_TRUE(garage.ButtonUnlockRandom->Interactable()) << "the next purchase is possible";
}

TEST_F(UIGarageTest, AReloadDuringTheUnlockLeavesThePaidCarOwnedAndCurrentForTheNextAttempt) {
  LoadGarageLevel();
  UIGarage& garage = Open();
  Player().Coins = 1000;
  garage.OnButtonUnlockRandomClick();
  Step(10);
  // Drops what was logged so far, so the checks below see only the messages of the reload.
  engine::Log::ClearMemory();
  // The old scene goes while the unlock is running, and the grant has to reach the player before
  // the new scene builds its car from the selection. `garage` must not be used from here on.
  LoadGarageLevel();  // as the developer restart key would
  EXPECT_EQ(OwnedCount(Player().Cars), 2);
  int won = Player().CurrentCar;
  EXPECT_TRUE(IsOwned(Player().Cars, won));
  EXPECT_NE(won, 0);
  EXPECT_EQ(Car().Name(), "Car" + std::to_string(won));
  EXPECT_FALSE(engine::Log::Contains("Exception"));
  EXPECT_FALSE(engine::Log::Contains("Singletone Create")) << "nothing is made up while the scene goes";
}

TEST_F(UIGarageTest, TurningThePageDuringTheUnlockGrantsItOnItsOwnPage) {
  // With cars 0 and 1 owned, the price is 2000 and any win has an index of 2 or more.
  Own(Player().Cars, {0, 1});
  LoadGarageLevel();
  UIGarage& garage = Open();
  Player().Coins = 2000;
  garage.OnButtonUnlockRandomClick();
  Step(10);
  // The unlock must be settled before the page changes, or the car's index would be applied to the
  // trailers.
  ASSERT_TRUE(garage.ButtonNextPage->Click());
  EXPECT_FALSE(garage.IsAnim());
  int won = Player().CurrentCar;
  EXPECT_GE(won, 2);
  EXPECT_TRUE(IsOwned(Player().Cars, won));
  EXPECT_EQ(garage.CurrentCarSelected, won);
  EXPECT_EQ(Player().CurrentTrailer, 0) << "the car's index never reaches the trailer page";
  EXPECT_EQ(OwnedCount(Player().Trailers), 1);
  EXPECT_EQ(engine::Log::CountContaining("On Car Click 0 = " + std::to_string(won)), 1);
  EXPECT_EQ(garage.CurrentPage, UIGarage::PAGE_TRAILERS);

  // The price now counts trailers, and one is owned, so 1000 is enough.
  Player().Coins = 1000;
  garage.OnButtonUnlockRandomClick();
  Step(10);
  // The same check in the other direction, with a trailer's unlock cut short by going back to the
  // cars.
  ASSERT_TRUE(garage.ButtonPrevPage->Click());
  int trailer = Player().CurrentTrailer;
  EXPECT_GE(trailer, 1);
  EXPECT_TRUE(IsOwned(Player().Trailers, trailer));
  EXPECT_EQ(Player().CurrentCar, won) << "the trailer's index never reaches the car page";
  EXPECT_EQ(TheTrailer().Name(), "Trailer" + std::to_string(trailer));
}

TEST_F(UIGarageTest, TheShowcaseTrailerStaysEmptyUntilClosingPutsItsCargoBack) {
  // Trailer 1 is owned beforehand, so a press selects it with no purchase or animation.
  Own(Player().Trailers, {0, 1});
  LoadGarageLevel();
  UIGarage& garage = Open();
  garage.OnButtonNextPageClick();
  ASSERT_TRUE(garage.Trailers[1]->Button->Click());
  EXPECT_EQ(engine::Log::CountContaining("On Car Click 1 = 1"), 1);
  EXPECT_EQ(TheTrailer().Name(), "Trailer1");
  EXPECT_TRUE(garage.TrailersPodium[1]->ActiveSelf());
  for (auto& unit : TheTrailer().Cargo) {
    EXPECT_FALSE(unit->GetGameObject().ActiveSelf());
    // Moved out of place, so that closing has to restore the position as well as show the unit.
    unit->GetTransform().SetLocalPosition({5.0f, 5.0f, 5.0f});
  }

  garage.OnButtonCloseClick();
  for (auto& unit : TheTrailer().Cargo) {
    EXPECT_TRUE(unit->GetGameObject().ActiveSelf());
    EXPECT_EQ(unit->GetTransform().LocalPosition(), unit->StartPos);
  }
}

TEST_F(UIGarageTest, FreeCoinsAddTwoHundredOnEveryPressAndHideWithNothingLeftToBuy) {
  LoadGarageLevel();
  UIGarage& garage = Open();
  for (int press = 1; press <= 3; ++press) {
    ASSERT_TRUE(garage.ButtonFreeCoins->Click());
    EXPECT_EQ(Player().Coins, UIGarage::FREE_COINS * press);
  }
  garage.OnButtonCloseClick();
  // Ownership changes while the garage is closed, so it is the opening that must hide the buttons.
  Own(Player().Cars, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  Open();
  EXPECT_FALSE(garage.ButtonUnlockRandom->GetGameObject().ActiveSelf());
  EXPECT_FALSE(garage.ButtonFreeCoins->GetGameObject().ActiveSelf());
  // The buttons go by the page in view: all cars are owned, but two trailers are not.
  garage.OnButtonNextPageClick();
  EXPECT_TRUE(garage.ButtonFreeCoins->GetGameObject().ActiveSelf()) << "trailers remain locked";
}

TEST_F(UIGarageTest, ClosingTakesBackEveryClickActionItAttached) {
  LoadGarageLevel();
  UIGarage& garage = Open();
  garage.OnButtonCloseClick();
  // Actions left attached would add up with each opening, and one press would then pay or turn the
  // page more than once.
  for (auto* button : {&garage.ButtonUnlockRandom, &garage.ButtonFreeCoins, &garage.ButtonClose, &garage.ButtonNextPage,
                       &garage.ButtonPrevPage})
    EXPECT_EQ((*button)->OnClick().Count(), 0);
  // Wiring from the scene is counted apart from actions attached at run time; without it, the
  // items would no longer react once the garage is opened again.
  EXPECT_EQ(garage.Cars[0]->Button->OnClick().PersistentCount(), 1) << "the scene's wiring stays";
}

}  // namespace
}  // namespace game
