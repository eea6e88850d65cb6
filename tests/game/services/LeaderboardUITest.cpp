// The leaderboard screen of the scene "Menu": its three states, the rows and their marks once
// the service holds data, the scroll position at the player's row, and a list with more
// records than the screen has rows.
#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/scenes/MenuScene.h"
#include "game/services/LeaderboardUI.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

// Opens the screen by clicking its button in the built "Menu" scene, steps frames and reads back
// which state object is active and what each row displays. Opening with a server configured
// empties the service's list and player record and then waits for new ones, so data must be
// supplied after the click; OpenWith does this in place of a server. Row is a copy of what one row
// displays, which keeps the checks short. The second fixture takes rows away before the screen is
// opened, to test a list that does not fit.
constexpr const char* ME = "this-device";

class LeaderboardUITest : public testing::ServicesFixture {
 protected:
  LeaderboardUITest() { LoadNow(MenuScene::NAME, MenuScene::Build); }

  LeaderboardUI& Screen() { return *Find("PanelLeaderboard").GetComponent<LeaderboardUI>(); }
  bool Shown(const char* name) { return Find(name).ActiveInHierarchy(); }
  // Checks all three state objects together, so a state left active beside the right one fails
  // too.
  void ExpectStates(bool loaded, bool notLoaded, bool loader) {
    EXPECT_EQ(Screen().ObjLoaded->ActiveSelf(), loaded);
    EXPECT_EQ(Screen().ObjNotLoaded->ActiveSelf(), notLoaded);
    EXPECT_EQ(Screen().ObjLoader->ActiveSelf(), loader);
  }

  // Opens the screen, then supplies a top list of `count` records and the player's record,
  // as a server would while the screen waits, and lets the load finish.
  void OpenWith(int count, int playerIndex, int playerPlace) {
    // The click has to come before the records, because opening clears whatever the service held.
    Click("ButtonLeaderboard");
    Step();
    auto board = Leaderboard::Instance();
    // Record i gets score 1000 - i and place i + 1. A playerIndex of -1 matches no record, which
    // leaves the player out of the list.
    for (int i = 0; i < count; ++i)
      board->UsersData.Add({i == playerIndex ? ME : "other" + std::to_string(i), "Name" + std::to_string(i),
                            1000 - i, i + 1});
    // Added in the same frame as the list, so the waiting screen finds both at its next step.
    board->PlayerData = Leaderboard::Data{ME, "Me", 1, playerPlace};
    Step(4);
  }

  struct Row {
    bool shown;
    std::string index, name;
    bool player, gold, silver, bronze;
  };
  // Rows count from 0 while the displayed places count from 1. The marks are read from the active
  // flags of their objects.
  Row RowAt(int i) {
    LeaderboardUIItem& item = *Screen().Items[i];
    return {item.GetGameObject().ActiveSelf(), item.TextIndex->GetText(), item.TextName->GetText(),
            item.ObjPlyer->ActiveSelf(), item.ObjGold->ActiveSelf(), item.ObjSilver->ActiveSelf(),
            item.ObjBronze->ActiveSelf()};
  }
  // 1 is the top of the list and 0 the bottom.
  float ScrollPosition() { return Screen().Scroll->VerticalNormalizedPosition(); }
};

TEST_F(LeaderboardUITest, WithoutConnectivityTheScreenShowsItsNotLoadedStateAndFetchesNothing) {
  SetOnline(false);
  Leaderboard::Instance()->UsersData.Add({"x", "Kept", 5, 1});
  Click("ButtonLeaderboard");
  Step(3);
  ExpectStates(false, true, false);
  // The record added before the click is still there, so the offline path did not even clear the
  // list.
  EXPECT_EQ(Leaderboard::Instance()->UsersData.Count(), 1);
}

TEST_F(LeaderboardUITest, WithoutAServerOrWithOneThatDoesNotAnswerTheScreenIsOffline) {
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured ? "no answer" : "no server");
    if (configured) server->Respond = [](const engine::HttpCall&) { return engine::HttpAnswer{0, "", "timed out"}; };
    else WithoutServer();
    Click("ButtonLeaderboard");
    Step(4);
    ExpectStates(false, true, false);
    EXPECT_EQ(Screen().ObjNotLoaded->GetComponent<engine::Text>()->GetText(), "OFFLINE");
    // Closed so that the next round's click opens the screen afresh.
    Click("PanelLeaderboard/Card/ButtonClose");
  }
}

TEST_F(LeaderboardUITest, WhileTheServerHasNotAnsweredTheLoaderStaysUntilTheScreenCloses) {
  auto board = Leaderboard::Instance();
  board->UsersData.Add({"x", "Old", 5, 1});
  // An old record, even a blank one, must not count as loaded data for the new opening.
  board->PlayerData = Leaderboard::Data{};
  Click("ButtonLeaderboard");
  // Checked before any step: the click itself clears the old data, so the wait cannot end on
  // leftovers.
  EXPECT_TRUE(board->UsersData.Empty());
  EXPECT_FALSE(board->PlayerData.has_value());
  // A long wait without an answer changes nothing; the screen has no time limit of its own within
  // these 120 steps.
  Step(120);
  ExpectStates(false, false, true);

  Click("PanelLeaderboard/Card/ButtonClose");
  EXPECT_FALSE(Shown("PanelLeaderboard"));
  // This is the data that would have ended the wait had the screen stayed open.
  board->UsersData.Add({ME, "Late", 1, 1});
  board->PlayerData = Leaderboard::Data{ME, "Late", 1, 1};
  Step(4);
  // The wait ended with the screen: nothing was laid out.
  EXPECT_FALSE(Screen().ObjLoaded->ActiveSelf());
}

TEST_F(LeaderboardUITest, AnEmptyBoardShowsThePlayersOwnRowFirst) {
  server->Respond = [](const engine::HttpCall& call) -> std::optional<engine::HttpAnswer> {
    if (call.Path == "/v1/top") return engine::HttpAnswer{200, R"({"players": 0, "top": []})", ""};
    // Every other call says the device is unknown, so the player's row has to be made up from the
    // progress record.
    return engine::HttpAnswer{404, R"({"error": "unknown_device", "message": "no"})", ""};
  };
  Progress::game().UserName = "Kim";
  Click("ButtonLeaderboard");
  Step(6);
  ExpectStates(true, false, false);
  Row own = RowAt(0);
  EXPECT_TRUE(own.shown && own.player);
  // With 0 players on the board the newcomer's place is 0 + 1.
  EXPECT_EQ(own.index, "1");
  EXPECT_EQ(own.name, "Kim");
  EXPECT_FALSE(RowAt(1).shown);
}

TEST_F(LeaderboardUITest, ThePlayerBelowAFullTopListIsTheLastRowWithItsOwnPlace) {
  // The list takes rows 0 to 49 without the player, so the player is appended as row 50 and shows
  // the place from its own record.
  OpenWith(50, -1, 137);
  ExpectStates(true, false, false);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(RowAt(i).player) << i;
  Row own = RowAt(50);
  EXPECT_TRUE(own.shown);
  EXPECT_EQ(own.index, "137");
  EXPECT_EQ(own.name, "Me");
  EXPECT_TRUE(own.player);
  EXPECT_FALSE(Screen().Items[50]->ObjOther->ActiveSelf());
  // The player's index is 50, so the position is 1 - 50 / 50 = 0, the very bottom.
  EXPECT_NEAR(ScrollPosition(), 0.0f, 1e-4f);
}

TEST_F(LeaderboardUITest, ThePlayerBelowAShortListShowsItsListPosition) {
  OpenWith(10, -1, 137);
  Row own = RowAt(10);
  EXPECT_TRUE(own.shown);
  // After 10 records the appended row shows 10 + 1, and the 137 of the player's record is not
  // used. Only below a full list does that place appear.
  EXPECT_EQ(own.index, "11");
  EXPECT_TRUE(own.player);
  // The rows left over behind the player's must be hidden.
  for (int i = 11; i < Screen().Items.Count(); ++i) EXPECT_FALSE(RowAt(i).shown) << i;
}

TEST_F(LeaderboardUITest, RowsCarryTheirPlacesAndMedalsAndTheScrollFollowsThePlayer) {
  struct Case {
    const char* what;
    int playerIndex;
    float scroll;  // 1 - index / 50
  } cases[] = {
      {"the player first: the top", 0, 1.0f},
      {"the player half way", 25, 0.5f},
      {"the player last of the top list: the bottom", 49, 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every round reopens the screen, which clears the list of the round before; without that the
    // records would pile up.
    OpenWith(50, c.playerIndex, c.playerIndex + 1);
    for (int i = 0; i < 50; ++i) {
      Row row = RowAt(i);
      EXPECT_TRUE(row.shown);
      EXPECT_EQ(row.index, std::to_string(i + 1));
      EXPECT_EQ(row.name, "Name" + std::to_string(i));
      // Exactly one row is marked as the player's, and the medals below follow the row alone, so a
      // player in first place has both marks.
      EXPECT_EQ(row.player, i == c.playerIndex);
      EXPECT_EQ(row.gold, i == 0);
      EXPECT_EQ(row.silver, i == 1);
      EXPECT_EQ(row.bronze, i == 2);
    }
    // Listed already, so not appended.
    EXPECT_FALSE(RowAt(50).shown);
    // For index 25 the position is 1 - 25 / 50 = 0.5. The tolerance is far smaller than the 0.02
    // between neighbouring rows.
    EXPECT_NEAR(ScrollPosition(), c.scroll, 0.002f);
    Click("PanelLeaderboard/Card/ButtonClose");
  }
}

// A screen with fewer rows than the service has records.
class ShortLeaderboardTest : public LeaderboardUITest {
 protected:
  static constexpr int ROWS = 5;
  ShortLeaderboardTest() {
    // A reference to the screen's own list, so the rows are really gone for it. They are taken
    // from the end, which leaves the first five in order.
    auto& items = Screen().Items;
    while (items.Count() > ROWS) items.RemoveAt(items.Count() - 1);
  }
};

TEST_F(ShortLeaderboardTest, TheRowsShowWhatFitsAndThePlayerKeepsTheLastOne) {
  OpenWith(50, 30, 31);
  // Filling 50 records into 5 rows must not log an error, such as one for an index out of range.
  EXPECT_EQ(Errors(), 0);
  ExpectStates(true, false, false);
  // Rows 0 to 3 keep places 1 to 4; the fifth is given to the player.
  for (int i = 0; i < ROWS - 1; ++i) {
    EXPECT_EQ(RowAt(i).index, std::to_string(i + 1));
    EXPECT_FALSE(RowAt(i).player);
  }
  Row own = RowAt(ROWS - 1);
  EXPECT_EQ(own.index, "31");
  // The name is that of the list's record 30 and not the "Me" of the separate player record.
  EXPECT_EQ(own.name, "Name30");
  EXPECT_TRUE(own.player);
}

TEST_F(ShortLeaderboardTest, APlayerAmongTheFirstRowsMovesNothing) {
  OpenWith(50, 2, 3);
  for (int i = 0; i < ROWS; ++i) {
    // The player at index 2 already has a row, so the last row keeps place 5.
    EXPECT_EQ(RowAt(i).index, std::to_string(i + 1));
    EXPECT_EQ(RowAt(i).player, i == 2);
  }
}

}  // namespace
}  // namespace game
