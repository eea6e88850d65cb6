// The progress store and the player's records: first use, loading by the record and array
// rules, the renaming replacements, when saves happen, unreadable records, and the resets.
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Progress.h"
#include "game/core/XML.h"

namespace game {
namespace {

// A key is the record's type, a plus sign and the field's name. The keys are written out here so
// that a renamed type or field fails the tests, as players' stored records would no longer be
// found under the new key.
const std::string GAME_KEY = "Progress+Game+_game";
const std::string SETTINGS_KEY = "Progress+Settings+_settings";

class ProgressTest : public engine::testing::EngineFixture {
 protected:
  ProgressTest() {
    engine::Log::ClearMemory();
    LoadNow("Level");
  }

  engine::PreferenceStore& Store() { return engine.GetPreferences(); }

  // The end of one application run and the start of the next on the same store: the
  // holder goes, and the next use creates and loads it again.
  void Restart() {
    // The order matters. Quitting saves while the holder still exists, the step completes its
    // destruction, and the log is emptied last so that later checks see only the next run's lines.
    // Without the HasInstance check, GetInstance could create a holder just to destroy it.
    engine.NotifyQuit();
    if (Progress::HasInstance()) engine::Destroy(Progress::GetInstance().GetGameObject());
    Step();
    engine::Log::ClearMemory();
  }

  // A run that starts with `game` stored as the game record.
  Progress::Game LoadStoredGame(const std::string& game) {
    // Restart has to come first, because its quit saves the old record and would overwrite a text
    // stored earlier. The call to game() then triggers the load, and the caller gets a copy, not
    // the live record.
    Restart();
    Store().DeleteAll();
    Store().SetString(GAME_KEY, game);
    return Progress::game();
  }

  static std::string GameWith(const std::string& elements) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Game>" + elements + "</Game>";
  }
};

TEST_F(ProgressTest, AFirstRunStartsFromDefaultsAndTheFirstSceneLoadStoresBothRecords) {
  Progress::Game& game = Progress::game();
  EXPECT_TRUE(game.IsSetup);
  EXPECT_EQ(game.UserName, "no_name_player");
  EXPECT_EQ(game.KeyGotOnLevel, -1);
  std::vector<bool> startingList(20, false);
  startingList[0] = true;
  EXPECT_EQ(game.Cars.Items(), startingList);
  EXPECT_EQ(game.Trailers.Items(), startingList);
  EXPECT_FALSE(Progress::settings().IsSetup);
  EXPECT_EQ(engine::Log::CountContaining("Start Init completed"), 1);
  // First use sets up the record in memory only; it reaches the store with the next save, here the
  // scene load.
  EXPECT_FALSE(Store().HasKey(GAME_KEY));

  LoadNow("Next");
  EXPECT_EQ(Store().GetString(GAME_KEY), XML::Serialize(Progress::game()));
  EXPECT_EQ(Store().GetString(SETTINGS_KEY), XML::Serialize(Progress::settings()));
  EXPECT_EQ(Progress::GetInstance().Name(), "Progress");
}

TEST_F(ProgressTest, ASecondRunLoadsTheStoredRecordsWithoutSettingUpAgain) {
  // No Save call follows these changes; they reach the store through the quit notification in
  // Restart.
  Progress::game().Coins = 250;
  Progress::game().Cars.Items().at(3) = true;
  Progress::settings().FirstShopAnim = true;
  Restart();
  EXPECT_EQ(Progress::game().Coins, 250);
  EXPECT_EQ(Progress::game().Cars.Count(), 20);
  EXPECT_TRUE(Progress::game().Cars.Items().at(3));
  EXPECT_TRUE(Progress::settings().FirstShopAnim);
  EXPECT_FALSE(engine::Log::Contains("Start Init completed"));
}

// A stored list is never cut or padded: 5 entries stay 5 and 25 stay 25, while an empty or absent
// list becomes the 20 defaults. In each case the first entry ends up owned, even where it was
// stored as false.
TEST_F(ProgressTest, StoredListsKeepTheirLengthAndOnlyEmptyOnesAreFilled) {
  auto items = [](int count, const char* value) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string("<boolean>") + value + "</boolean>";
    return text;
  };
  struct Case {
    const char* what;
    std::string cars;
    int count;
  } cases[] = {
      {"five entries, the first not owned", "<Cars>" + items(5, "false") + "</Cars>", 5},
      {"an empty list element", "<Cars />", 20},
      {"no list element", "", 20},
      {"25 entries", "<Cars>" + items(25, "false") + "</Cars>", 25},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto game = LoadStoredGame(GameWith("<IsSetup>true</IsSetup>" + c.cars));
    EXPECT_EQ(game.Cars.Count(), c.count);
    EXPECT_TRUE(game.Cars.Items().at(0));
    EXPECT_EQ(game.Trailers.Count(), 20);
  }
}

TEST_F(ProgressTest, RenamedWordsAreReplacedBeforeReading) {
  struct Case {
    const char* what;
    std::string name;
    std::string loaded;
    std::vector<std::string> lines;
  } cases[] = {
      {"Food", "FoodFighter Food", "DietFighter Diet", {"Replacing [Food] with [Diet]"}},
      {"Health, then Food", "HealthyFood", "MusclesyDiet",
       {"Replacing [Health] with [Muscles]", "Replacing [Food] with [Diet]"}},
      {"case matters", "food health", "food health", {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto game = LoadStoredGame(GameWith("<UserName>" + c.name + "</UserName>"));
    EXPECT_EQ(game.UserName, c.loaded);
    std::vector<std::string> lines;
    for (auto& e : engine::Log::Entries())
      if (e.text.starts_with("Replacing")) lines.push_back(e.text);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(ProgressTest, AbsentElementsKeepDefaultsAndUnknownOnesAreDroppedOnTheNextSave) {
  auto game = LoadStoredGame(GameWith("<IsSetup>true</IsSetup><Coins>5</Coins><Gems>3</Gems>"));
  EXPECT_EQ(game.Coins, 5);
  EXPECT_EQ(game.Keys, 0);
  Progress::Save();
  EXPECT_EQ(Store().GetString(GAME_KEY), XML::Serialize(Progress::game()));
  EXPECT_EQ(Store().GetString(GAME_KEY).find("Gems"), std::string::npos);
}

TEST_F(ProgressTest, SavesAfterSceneLoadsOnPauseAndAtQuitOnly) {
  int coins = 0;
  // Reads the coins back from the stored text, not from memory. The value() call needs a readable
  // record, which is why Save runs once before the table.
  auto stored = [&] { return XML::Deserialize<Progress::Game>(Store().GetString(GAME_KEY)).value().Coins; };
  Progress::Save();
  struct Case {
    const char* what;
    std::function<void()> notify;
    bool saves;
  } cases[] = {
      {"frames go by", [&] { Step(3); }, false},
      {"a scene load", [&] { LoadNow("Other"); }, true},
      {"an additive scene load",
       [&] {
         engine::SceneManager::Register("Overlay", [](engine::Scene&) {});
         engine::SceneManager::LoadScene("Overlay", engine::LoadSceneMode::Additive);
         Step();
       },
       true},
      {"pausing", [&] { engine.NotifyPause(true); }, true},
      {"resuming", [&] { engine.NotifyPause(false); }, true},
      {"quitting", [&] { engine.NotifyQuit(); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    int before = stored();
    // Each case sets a new amount, 10, then 20, then 30 and so on, so a save always changes the
    // stored number and a missed one shows up as the old number.
    Progress::game().Coins = ++coins * 10;
    c.notify();
    EXPECT_EQ(stored(), c.saves ? coins * 10 : before);
  }
}

TEST_F(ProgressTest, TwoSavesWithoutChangesWriteIdenticalText) {
  // The name mixes XML markup characters with a control character that XML 1.0 does not allow. The
  // text must stay the same both on a repeated save and after a reload.
  Progress::game().UserName = "Ann <3 & \x01";
  Progress::Save();
  std::string first = Store().GetString(GAME_KEY);
  Progress::Save();
  EXPECT_EQ(Store().GetString(GAME_KEY), first);
  Restart();
  Progress::Save();
  EXPECT_EQ(Store().GetString(GAME_KEY), first);
}

// One bad spot discards the whole record: the 12 coins of the first text could be read, yet 0 is
// expected. The settings record next to it is valid and must load as usual.
TEST_F(ProgressTest, AnUnreadableRecordStartsFromDefaultsAndItsTextIsKept) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"not well-formed", "<Game><Coins>12</Coins>"},
      {"another root element", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Save><Coins>3</Coins></Save>"},
      {"a value that does not convert", GameWith("<IsSetup>true</IsSetup><Coins>many</Coins>")},
      {"a document that holds no record",
       "<Game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Store().DeleteAll();
    Store().SetString(GAME_KEY, c.text);
    Store().SetString(SETTINGS_KEY, XML::Serialize(Progress::Settings{.FirstShopAnim = true}));
    EXPECT_TRUE(Progress::settings().FirstShopAnim);
    EXPECT_EQ(Progress::game().Coins, 0);
    EXPECT_EQ(Progress::game().Cars.Count(), 20);
    EXPECT_TRUE(engine::Log::Contains("The stored record " + GAME_KEY + " cannot be read"));
    Progress::Save();
    EXPECT_EQ(Store().GetString(GAME_KEY + "+Unreadable"), c.text);
    EXPECT_EQ(Store().GetString(GAME_KEY), XML::Serialize(Progress::game()));
  }
}

// Texts set aside are numbered from the second on: the first takes +Unreadable, and when that key
// is in use the next goes to +Unreadable2.
TEST_F(ProgressTest, AnEarlierUnreadableTextIsNeverOverwritten) {
  // An earlier run set its unreadable text aside; this run finds another one.
  Restart();
  Store().DeleteAll();
  Store().SetString(GAME_KEY + "+Unreadable", "first broken");
  Store().SetString(GAME_KEY, "<Game>second broken");
  Progress::game();
  Progress::Save();
  EXPECT_EQ(Store().GetString(GAME_KEY + "+Unreadable"), "first broken");
  EXPECT_EQ(Store().GetString(GAME_KEY + "+Unreadable2"), "<Game>second broken");
}

TEST_F(ProgressTest, ResetProgressEmptiesTheStoreAndSetsUpAgain) {
  Progress::game().Coins = 99;
  // Three entries with the first not owned, so the 20 entries and the owned first car checked
  // below can only come from a new setup.
  Progress::game().Cars = {false, false, true};
  Store().SetString(GAME_KEY + "+Unreadable", "old");
  Progress::Save();
  engine::Log::ClearMemory();
  Progress::ResetProgress();
  EXPECT_FALSE(Store().HasKey(GAME_KEY));
  EXPECT_FALSE(Store().HasKey(SETTINGS_KEY));
  EXPECT_FALSE(Store().HasKey(GAME_KEY + "+Unreadable"));
  EXPECT_EQ(Progress::game().Coins, 0);
  EXPECT_EQ(Progress::game().Cars.Count(), 20);
  EXPECT_TRUE(Progress::game().Cars.Items().at(0));
  EXPECT_EQ(Progress::game().Trailers.Count(), 20);
  EXPECT_TRUE(Progress::game().IsSetup);
  EXPECT_EQ(engine::Log::CountContaining("Start Init completed"), 1);
}

TEST_F(ProgressTest, ClearAllFieldsLeavesTheStoreAlone) {
  Progress::game().Coins = 7;
  Progress::Save();
  std::string stored = Store().GetString(GAME_KEY);
  // Unlike ResetProgress, this runs no setup afterwards, so the car list stays empty instead of
  // getting its 20 entries.
  Progress::GetInstance().ClearAllFields();
  EXPECT_EQ(Progress::game().Coins, 0);
  EXPECT_TRUE(Progress::game().Cars.Empty());
  EXPECT_EQ(Store().GetString(GAME_KEY), stored);
}

// A holder with an array field, for the array rule that Progress itself does not use.
class SlotHolder : public ProgressBase<SlotHolder> {
 public:
  static constexpr int SLOTS = 3;
  // The length given here is the minimum after loading; a shorter stored array fills only the
  // front.
  std::vector<Progress::Settings> slots = std::vector<Progress::Settings>(SLOTS);

  // Pairs the name used in the key with the member it loads into, so renaming the string moves the
  // record to another key.
  static constexpr auto StoredFields() { return std::tuple{RecordField{"slots", &SlotHolder::slots}}; }
};

TEST_F(ProgressTest, AnArrayFieldKeepsAtLeastItsLengthAndTakesTheStoredElements) {
  const std::string key = "Progress+Settings[]+slots";
  // The key begins with the element type's own name and the array brackets, and SlotHolder does
  // not appear in it.
  EXPECT_EQ(SlotHolder::KeyOf<std::vector<Progress::Settings>>("slots"), key);
  auto array = [](int count) {
    std::vector<Progress::Settings> slots(static_cast<size_t>(count));
    // Marks only the first element, so a loaded array can be told from defaults; count must be at
    // least 1.
    slots[0].IsSetup = true;
    return XML::Serialize(slots);
  };
  struct Case {
    const char* what;
    std::string stored;  // empty: nothing under the key
    size_t length;
    bool firstSetUp;
  } cases[] = {
      {"nothing stored", "", SlotHolder::SLOTS, false},
      {"a shorter array", array(1), SlotHolder::SLOTS, true},
      {"a longer array", array(5), 5, true},
      {"an unreadable array", "<ArrayOfSettings><Settings><IsSetup>x", SlotHolder::SLOTS, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old holder must go, since slots are loaded when a new one is created. The store is
    // emptied afterwards, so nothing of the previous case remains under the key.
    if (SlotHolder::HasInstance()) engine::Destroy(SlotHolder::GetInstance().GetGameObject());
    Store().DeleteAll();
    if (!c.stored.empty()) Store().SetString(key, c.stored);
    auto& slots = SlotHolder::GetInstance().slots;
    ASSERT_EQ(slots.size(), c.length);
    EXPECT_EQ(slots[0].IsSetup, c.firstSetUp);
    // Holds for padded and for stored elements alike: 1 stored gives a length of 3 with two
    // defaults behind it, and 5 stored gives 5 with only the first set up.
    EXPECT_FALSE(slots.back().IsSetup);
  }
  SlotHolder::Save();
  // Relies on the unreadable array being the last case, which leaves three default slots in
  // memory; with another case last, the expected text would differ.
  EXPECT_EQ(Store().GetString(key), XML::Serialize(std::vector<Progress::Settings>(SlotHolder::SLOTS)));
}

}  // namespace
}  // namespace game
