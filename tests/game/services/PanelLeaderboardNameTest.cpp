// The nickname panel of the scene "Menu": the generated first name, validation, cleaning of
// what the progress record could not keep, and the "[BANNED]" lock.
#include <regex>

#include "engine/ui/InputField.h"
#include "game/core/XML.h"
#include "game/scenes/MenuScene.h"
#include "game/services/PanelLeaderboardName.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

// Works the nickname panel through its buttons and its input field, and checks that the progress
// record, the leaderboard service's loaded nickname and the field's text agree afterwards. An edit
// takes effect when it ends: Enter gets there by typing, while EndEdit sets the text and invokes
// the event itself. The panel reads the stored name when it opens, so a test that needs a certain
// name writes it before calling Open. The loaded nickname is static and outlives the scene, which
// is what the lock on a banned name depends on.
class PanelLeaderboardNameTest : public testing::ServicesFixture {
 protected:
  PanelLeaderboardNameTest() { LoadNow(MenuScene::NAME, MenuScene::Build); }

  engine::GameObject& Panel() { return Find("PanelLeaderboardName"); }
  engine::InputField& Field() { return *Panel().GetComponent<PanelLeaderboardName>()->InputUserName; }
  void Open() { Click("ButtonNickname"); }
  void Close() { Click("PanelLeaderboardName/Card/ButtonClose"); }
  void Reopen() {
    Close();
    Open();
  }
  // The player types `text` over the field's text and ends the edit.
  void Enter(const std::string& text) {
    Field().ActivateInputField();
    // One Backspace has to remove the whole old text: below, "Anna Lee" replaces "Kim" with
    // nothing left of it.
    Field().Backspace();
    Field().TypeCharacters(text);
    Field().DeactivateInputField();
  }
  // The field holds `text` when its edit ends, for texts typing could not produce.
  void EndEdit(const std::string& text) {
    Field().SetText(text);
    // Setting the text does not stand for an ended edit, so the event is raised by hand with the
    // same text.
    Field().OnEndEdit().Invoke(text);
  }
  // Returns a reference, so tests can assign through it to change the stored name.
  static std::string& UserName() { return Progress::game().UserName; }
};

TEST_F(PanelLeaderboardNameTest, APlayerWithoutANameGetsPlayerAndSixDigitsOnce) {
  // This placeholder is what makes the panel generate a name, so the test is pointless without it.
  ASSERT_EQ(UserName(), "no_name_player");
  Open();
  std::string generated = UserName();
  // The first digit is never 0, so the number lies between 100000 and 999999.
  EXPECT_TRUE(std::regex_match(generated, std::regex("Player[1-9][0-9]{5}"))) << generated;
  EXPECT_EQ(Lines("User Name ="), (std::vector<std::string>{"User Name =" + generated}));
  EXPECT_EQ(Field().GetText(), generated);

  Reopen();
  EXPECT_EQ(UserName(), generated);
  // The name is logged at every opening, also when nothing new was generated.
  EXPECT_EQ(Lines("User Name =").size(), 2u);
}

TEST_F(PanelLeaderboardNameTest, ANewNicknameIsKeptInTheRecordAndTheService) {
  UserName() = "Kim";
  Open();
  EXPECT_EQ(Field().GetText(), "Kim");
  Enter("Anna Lee");
  EXPECT_EQ(UserName(), "Anna Lee");
  EXPECT_EQ(Leaderboard::LoadedNickName, "Anna Lee");
  EXPECT_EQ(Field().GetText(), "Anna Lee");
}

TEST_F(PanelLeaderboardNameTest, ABlankNicknameIsRefusedAndTheFieldShowsTheStoredOne) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"blanks", "   "},
      {"a tab and a line feed", "\t\n"},
      {"Unicode spaces", "\u3000\u00A0\u2003"},
      // Nothing is left once what the record cannot keep is taken out.
      {"control characters only", "\x01\x02\x7F"},
  };
  UserName() = "Kim";
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndEdit(c.text);
    EXPECT_EQ(UserName(), "Kim");
    // A refused text must not reach the service either, so its nickname stays unset through all
    // the cases.
    EXPECT_EQ(Leaderboard::LoadedNickName, "{empty}");
    EXPECT_EQ(Field().GetText(), "Kim");
  }
}

TEST_F(PanelLeaderboardNameTest, WhatTheRecordCannotKeepIsTakenOutAndTheStoredRecordReadsBack) {
  // Some literals are split in two because a hex escape takes in every hex digit after it: "\x1Ba"
  // would be a single escape and lose the letter a.
  struct Case {
    const char* what;
    std::string text;
    std::string kept;
  } cases[] = {
      {"control characters", "An\x01n\x1B" "a\t", "Anna"},
      {"C1 controls", "Bo\xC2\x85" "b\xC2\x9F", "Bob"},
      {"invalid UTF-8", "Ki\xFFm\xC3", "Kim"},
      {"a surrogate's bytes", "Lu\xED\xA0\x80" "cy", "Lucy"},
      {"the non-characters U+FFFE and U+FFFF", "Z\xEF\xBF\xBE" "o\xEF\xBF\xBF" "e", "Zoe"},
      {"letters beyond ASCII stay", "Zoë 🚗 Łucja", "Zoë 🚗 Łucja"},
  };
  // The panel stays open for all cases, so each edit replaces the name kept by the one before.
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndEdit(c.text);
    EXPECT_EQ(UserName(), c.kept);
    EXPECT_EQ(Leaderboard::LoadedNickName, c.kept);
    EXPECT_EQ(Field().GetText(), c.kept);
    // Writes the whole record as XML and reads it back, which shows that the kept name survives
    // storage and does not spoil the rest of the record.
    auto read = XML::Deserialize<Progress::Game>(XML::Serialize(Progress::game()));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->UserName, c.kept);
  }
}

TEST_F(PanelLeaderboardNameTest, ABannedNicknameIsTakenOnceThenLocksTheFieldUntilARestart) {
  UserName() = "Kim";
  Open();
  // Accepted like any other name, since the loaded nickname is not a banned one yet. From here on
  // it is, and that refuses the next edit.
  Enter("Rex[BANNED]");
  EXPECT_EQ(UserName(), "Rex[BANNED]");
  EXPECT_EQ(Leaderboard::LoadedNickName, "Rex[BANNED]");

  Enter("Rex");
  EXPECT_EQ(UserName(), "Rex[BANNED]");
  // The refused text is replaced by the stored name, so the field does not go on showing "Rex".
  EXPECT_EQ(Field().GetText(), "Rex[BANNED]");

  Reopen();
  EXPECT_EQ(Field().GetText(), "Rex[BANNED]");
  // While the panel was open the edit was only refused; reopening also makes the field unusable.
  EXPECT_FALSE(Field().Interactable());

  // A new process starts with the service's nickname unset and the stored one editable.
  Leaderboard::LoadedNickName = Leaderboard::EMPTY_NICKNAME;
  // Loads the scene again by name for a new panel. The progress record keeps the banned name, so
  // the lock is shown to come from the service's nickname and not from the stored one.
  LoadNow(MenuScene::NAME);
  Open();
  EXPECT_EQ(Field().GetText(), "Rex[BANNED]");
  EXPECT_TRUE(Field().Interactable());
  Enter("Rex");
  EXPECT_EQ(UserName(), "Rex");
}

TEST_F(PanelLeaderboardNameTest, ThePanelHoldsOneEndOfEditHandlerWhileOpenAndNoneWhileClosed) {
  Open();
  // An extra handler that does nothing, added to see whether closing removes it too.
  Field().OnEndEdit().Add([](const std::string&) {});
  for (int i = 0; i < 3; ++i) Reopen();
  // Three rounds of closing and opening leave one handler. If closing left any behind, the count
  // would grow and one edit would be handled several times.
  EXPECT_EQ(Field().OnEndEdit().Count(), 1);
  // A nickname arriving while the panel is open must not add a second handler.
  Panel().GetComponent<PanelLeaderboardName>()->OnNicknameLoaded("ignored");
  EXPECT_EQ(Field().OnEndEdit().Count(), 1);
  Close();
  EXPECT_EQ(Field().OnEndEdit().Count(), 0);
}

}  // namespace
}  // namespace game
