// The main menu: what starts the level, the purchase badge, and the one automatic opening of
// the garage.
#include <vector>

#include "engine/ui/Button.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UIGarage.h"

namespace game {
namespace {

using testing::HudFixture;

class MenuTest : public HudFixture {
 protected:
  // A point of the screen with no interface element on it, between the subtitle and the
  // play button (pixels from the bottom-left).
  glm::vec2 OpenScreen() const { return nextInput.screenSize * glm::vec2(0.5f, 0.65f); }

  // The run's state and both roots are checked together, so a start that switches only some of
  // them is caught.
  void ExpectWaitingOnTheMenu() {
    EXPECT_FALSE(Gameplay().IsGameActive);
    EXPECT_TRUE(IsActive("RootMenu"));
    EXPECT_FALSE(IsActive("RootHUD"));
  }
  void ExpectStarted() {
    EXPECT_TRUE(Gameplay().IsGameActive);
    EXPECT_FALSE(IsActive("RootMenu"));
    EXPECT_TRUE(IsActive("RootHUD"));
  }
};

// The same kind of press is sent twice and only its place differs: on the garage button the menu
// must keep it from starting the level, at the open point it must let it through.
TEST_F(MenuTest, APressOnAButtonDoesNotStartTheLevelAndOneOnOpenScreenDoes) {
  LoadLevel();
  Step();
  PressAt(CentreOf(*TheMenu().ButtonGarage));
  ExpectWaitingOnTheMenu();
  EXPECT_TRUE(Menu::IsPointerOverUIObject());

  PressAt(OpenScreen());
  ExpectStarted();
}

TEST_F(MenuTest, ThePlayButtonStartsTheLevelAndClearsTheGarageRequest) {
  LoadLevel();
  Step();
  // Set after the load, so the menu has not acted on it while loading. The flag is static and
  // outlives the scene; if the play button left it set, a later menu could still open the garage.
  Menu::NEED_GARAGE = true;
  ASSERT_TRUE(TheMenu().ButtonPlay->Click());
  ExpectStarted();
  EXPECT_FALSE(Menu::NEED_GARAGE);
}

TEST_F(MenuTest, WhileTheGarageIsOpenPressesDoNotStartAndTheBadgeStaysAsItWas) {
  LoadLevel();
  Step();
  ASSERT_TRUE(TheMenu().ButtonGarage->Click());
  EXPECT_TRUE(IsActive("Garage"));
  // Enough for the first purchase, so the badge would light if it were refreshed now. It must stay
  // off until the garage is closed and another frame has run.
  Player().Coins = 1000;
  PressAt(OpenScreen());
  ExpectWaitingOnTheMenu();
  EXPECT_FALSE(TheMenu().ObjCanBuyCar->ActiveSelf());

  ASSERT_TRUE(TheMenu().Garage->ButtonClose->Click());
  EXPECT_FALSE(IsActive("Garage"));
  Step();
  EXPECT_TRUE(TheMenu().ObjCanBuyCar->ActiveSelf());
}

// The stored lists are described by their length and by how many items at the front are owned.
struct BadgeCase {
  const char* what;
  int coins;
  int carsOwned;      // the first ones of the list
  int trailersOwned;  // likewise
  int listLength;
  bool shown;
};

class MenuBadgeTest : public HudFixture, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(MenuBadgeTest, TheBadgeShowsWhenALockedItemRemainsAndItsUnlockIsAffordable) {
  const auto& c = GetParam();
  LoadLevel();
  // Builds a list with the first `count` flags set: 3 owned of 5 gives true, true, true, false,
  // false. The count must not exceed the list's length, or the loop writes past its end.
  auto owned = [&](int count) {
    std::vector<bool> flags(static_cast<size_t>(c.listLength), false);
    for (int i = 0; i < count; ++i) flags[static_cast<size_t>(i)] = true;
    return engine::List<bool>(flags);
  };
  Player().Cars = owned(c.carsOwned);
  Player().Trailers = owned(c.trailersOwned);
  Player().Coins = c.coins;
  // The progress was changed after the load, so a frame is needed for the menu to work the badge
  // out again.
  Step();
  EXPECT_EQ(TheMenu().ObjCanBuyCar->ActiveSelf(), c.shown);
}

// The first two rows mark the edge of the price: 1000 coins are enough, 999 are not. With
// everything owned, lists of 20 still hold unset flags (11 for cars, 17 for trailers), and the
// badge stays off even with a million coins, so flags beyond the existing items do not count as
// locked.
INSTANTIATE_TEST_SUITE_P(
    Balances, MenuBadgeTest,
    ::testing::Values(BadgeCase{"DefaultsAtTheFirstPrice", 1000, 1, 1, 20, true},
                      BadgeCase{"DefaultsOneCoinShort", 999, 1, 1, 20, false},
                      BadgeCase{"EverythingOwned", 1000000, 9, 3, 20, false},
                      BadgeCase{"OnlyTrailersLockedAndTheirPriceAffordable", 2000, 9, 1, 20, true},
                      BadgeCase{"BothPricesOutOfReach", 2999, 3, 3, 20, false},  // 3000 on either page
                      // Cars 5 to 8 lie beyond a stored list of 5 and count as locked.
                      BadgeCase{"ShortStoredListsReadAsLockedBeyondTheirEnd", 5000, 5, 5, 5, true}),
    [](const auto& info) { return std::string(info.param.what); });

struct TutorialCase {
  const char* what;
  bool needGarage;
  bool alreadySeen;
  bool opens;
};

class MenuGarageTutorialTest : public HudFixture, public ::testing::WithParamInterface<TutorialCase> {};

// The request and the player's flag are set before the load because the menu reads them as it
// starts.
TEST_P(MenuGarageTutorialTest, TheGarageOpensByItselfOnTheThirdFrameOncePerPlayer) {
  const auto& c = GetParam();
  Menu::NEED_GARAGE = c.needGarage;
  Player().ShowGarageTutorial = c.alreadySeen;
  LoadLevel();
  // The flag means that the opening has been used up. It is set during the load, two frames before
  // the garage appears, and a player who already had it keeps it.
  EXPECT_EQ(Player().ShowGarageTutorial, c.needGarage || c.alreadySeen);
  // Two frames must pass with the garage closed and the third opens it. The ten further frames
  // show that it does not close again, nor open late for the players who should not see it.
  Step(2);
  EXPECT_FALSE(IsActive("Garage"));
  Step();
  EXPECT_EQ(IsActive("Garage"), c.opens);
  Step(10);
  EXPECT_EQ(IsActive("Garage"), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Players, MenuGarageTutorialTest,
                         ::testing::Values(TutorialCase{"FirstRequest", true, false, true},
                                           TutorialCase{"AlreadySeen", true, true, false},
                                           TutorialCase{"NoRequest", false, false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game
