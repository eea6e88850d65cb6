// The record documents: the exact text written, lenient reading, unreadable documents, and
// every written document reading back to the same record.
#include <gtest/gtest.h>

#include "game/core/Progress.h"
#include "game/core/XML.h"

namespace game {
namespace {

using Game = Progress::Game;
using Settings = Progress::Settings;

// The declaration ends in a line feed, while the document as a whole ends without one after its
// closing root tag.
const std::string HEAD = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
// Begins with a space because it is joined directly to the root's name. Both namespaces are
// expected even where no element uses them.
const std::string NAMESPACES =
    " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// The fields of a default Game record after the two lists, as the format describes them.
const std::string DEFAULT_GAME_TAIL =
    "  <IsDiscordReward>false</IsDiscordReward>\n"
    "  <UserName>no_name_player</UserName>\n"
    "  <Retention>0</Retention>\n"
    "  <IsAnalyticsInit>false</IsAnalyticsInit>\n"
    "  <ShowGarageTutorial>false</ShowGarageTutorial>\n"
    "</Game>";

// The lists go between the two constant parts because the record writes them after CurrentTrailer
// and before IsDiscordReward. The caller supplies them with their indentation and line feeds.
std::string GameDocument(const std::string& head, const std::string& lists) {
  return HEAD + "<Game" + NAMESPACES + ">\n" + head + lists + DEFAULT_GAME_TAIL;
}

// Kept apart from the tail so that a test can replace single values in a copy of it before the
// lists are added.
const std::string DEFAULT_GAME_HEAD =
    "  <IsSetup>false</IsSetup>\n"
    "  <IsMusic>true</IsMusic>\n"
    "  <IsSound>true</IsSound>\n"
    "  <IsNotifications>true</IsNotifications>\n"
    "  <CurrentLevel>0</CurrentLevel>\n"
    "  <KeyGotOnLevel>-1</KeyGotOnLevel>\n"
    "  <Coins>0</Coins>\n"
    "  <Crystals>0</Crystals>\n"
    "  <Keys>0</Keys>\n"
    "  <CurrentCar>0</CurrentCar>\n"
    "  <CurrentTrailer>0</CurrentTrailer>\n";

// A bad document throws XmlError here, and a nil root would make value() throw instead, since
// there is no record to return.
Game Read(const std::string& text) { return XML::Deserialize<Game>(text).value(); }

// A record whose table forgot a field, which would then never be stored: the codec does not
// compile for it.
struct Forgetful {
  bool Kept = false;
  int32_t Forgotten = 0;
  // Names one of the two fields, which is what the check below has to notice.
  static constexpr auto Fields() { return std::tuple{RecordField{"Kept", &Forgetful::Kept}}; }
};
static_assert(!TABLE_NAMES_EVERY_FIELD<Forgetful>);
// The real records are checked at compile time too, so adding a field without its table entry
// stops the build here.
static_assert(TABLE_NAMES_EVERY_FIELD<Game> && TABLE_NAMES_EVERY_FIELD<Settings>);

TEST(XMLTest, WritesTheExactDocumentOfARecord) {
  Game withLists;
  withLists.Cars = {true, false};
  withLists.Coins = -15;
  // The largest 32-bit int, written without loss. The refusal test reads the number one above it.
  withLists.CurrentLevel = 2147483647;
  std::string withListsHead = DEFAULT_GAME_HEAD;
  // The lengths 15 and 8 cover the opening tag and its old digit, so the closing tag stays. If the
  // searched text were not in the head, find would return npos and replace would throw.
  withListsHead.replace(withListsHead.find("<CurrentLevel>0"), 15, "<CurrentLevel>2147483647");
  withListsHead.replace(withListsHead.find("<Coins>0"), 8, "<Coins>-15");
  // The texts are written while the table is built, and the loop below merely compares them.
  struct Case {
    std::string written;
    std::string expected;
  } cases[] = {
      // Defaults: both lists empty, in the short form.
      {XML::Serialize(Game{}), GameDocument(DEFAULT_GAME_HEAD, "  <Cars />\n  <Trailers />\n")},
      // List items one level deeper; negative and extreme ints in decimal.
      {XML::Serialize(withLists),
       GameDocument(withListsHead,
                    "  <Cars>\n    <boolean>true</boolean>\n    <boolean>false</boolean>\n  </Cars>\n"
                    "  <Trailers />\n")},
      // The settings record: its own root name and fields.
      {XML::Serialize(Settings{}), HEAD + "<Settings" + NAMESPACES +
                                       ">\n  <IsSetup>false</IsSetup>\n  <IsSound>true</IsSound>\n"
                                       "  <IsVibration>true</IsVibration>\n  <FirstShopAnim>false</FirstShopAnim>\n"
                                       "</Settings>"},
  };
  for (auto& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(XMLTest, ReadsLeniently) {
  struct Case {
    const char* what;
    // The loop adds the root tags, so a body has neither a declaration nor namespaces.
    std::string body;  // inside <Game>
    std::function<void(const Game&)> check;
  } cases[] = {
      {"white space around values", "<Coins>\n  42 \t</Coins><IsMusic> false </IsMusic>",
       [](const Game& g) {
         EXPECT_EQ(g.Coins, 42);
         EXPECT_FALSE(g.IsMusic);
       }},
      {"1 and 0 as booleans", "<IsSetup>1</IsSetup><IsSound>0</IsSound>",
       [](const Game& g) {
         EXPECT_TRUE(g.IsSetup);
         EXPECT_FALSE(g.IsSound);
       }},
      {"absent elements keep their defaults", "<Coins>7</Coins>",
       [](const Game& g) {
         EXPECT_EQ(g.Keys, 0);
         // These two defaults are not zero or empty, so a reader that cleared the record before
         // filling it would be caught.
         EXPECT_EQ(g.KeyGotOnLevel, -1);
         EXPECT_EQ(g.UserName, "no_name_player");
       }},
      {"unknown elements are skipped", "<Gems>9</Gems><Keys>3</Keys><Extra><boolean>x</boolean></Extra>",
       [](const Game& g) { EXPECT_EQ(g.Keys, 3); }},
      {"an empty list element is an empty list", "<Cars />", [](const Game& g) { EXPECT_TRUE(g.Cars.Empty()); }},
      {"25 list items", [] {
         std::string items;
         // Even positions are true and odd ones false, so item 24 is true and item 23 false. A
         // list cut short or shifted by one fails the checks.
         for (int i = 0; i < 25; ++i) items += i % 2 ? "<boolean>false</boolean>" : "<boolean>true</boolean>";
         return "<Cars>" + items + "</Cars>";
       }(),
       [](const Game& g) {
         ASSERT_EQ(g.Cars.Count(), 25);
         EXPECT_TRUE(g.Cars.Items()[24]);
         EXPECT_FALSE(g.Cars.Items()[23]);
       }},
      {"an empty string element", "<UserName />", [](const Game& g) { EXPECT_EQ(g.UserName, ""); }},
      {"a string keeps its own white space", "<UserName>  two  words </UserName>",
       [](const Game& g) { EXPECT_EQ(g.UserName, "  two  words "); }},
      {"escaped special characters", "<UserName>a&lt;b&gt;&amp;&quot;</UserName>",
       [](const Game& g) { EXPECT_EQ(g.UserName, "a<b>&\""); }},
      {"no declaration and no namespaces are needed", "", [](const Game& g) { EXPECT_EQ(g.Coins, 0); }},
  };
  // The trace names the failing case, since the checks sit in separate functions and their line
  // alone does not show the input.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(Read("<Game>" + c.body + "</Game>"));
  }
}

TEST(XMLTest, ABooleanReadAsOneIsWrittenBackAsTrue) {
  // Reading accepts 1 as well as true, but the record keeps a plain bool, so the original spelling
  // is lost and writing has a single form.
  Game game = Read("<Game><IsDiscordReward>1</IsDiscordReward></Game>");
  EXPECT_NE(XML::Serialize(game).find("<IsDiscordReward>true</IsDiscordReward>"), std::string::npos);
}

TEST(XMLTest, RefusesTextsThatAreNoDocumentOfTheRecord) {
  // The limit of lenient reading: an unknown element is skipped, but a known one with a bad value
  // refuses the whole document. The number must take up the entire text, so 12abc is not read as
  // 12, and 2147483648 is refused because it is one above the 32-bit maximum.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"not well-formed", "<Game><Coins>1</Game>"},
      {"empty", ""},
      {"another root element", "<Settings><IsSetup>true</IsSetup></Settings>"},
      {"a boolean that does not convert", "<Game><IsSound>yes</IsSound></Game>"},
      {"an empty boolean", "<Game><IsSound></IsSound></Game>"},
      {"a list item that does not convert", "<Game><Cars><boolean>maybe</boolean></Cars></Game>"},
      {"an int that does not convert", "<Game><Coins>12abc</Coins></Game>"},
      {"an int beyond 32 bits", "<Game><Coins>2147483648</Coins></Game>"},
      {"a fraction for an int", "<Game><Coins>1.5</Coins></Game>"},
  };
  for (auto& c : cases) EXPECT_THROW(XML::Deserialize<Game>(c.text), XmlError) << c.what;
}

TEST(XMLTest, ANilRootReadsAsNone) {
  // A nil root is a valid answer without a record, so it gives an empty optional, not an XmlError.
  EXPECT_FALSE(XML::Deserialize<Game>(
                   "<Game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />")
                   .has_value());
}

TEST(XMLTest, EveryWrittenDocumentReadsBackToTheSameDocument) {
  // Literals are split after some hex escapes because a following letter such as b would be read
  // as part of the escape. The explicit length 8 keeps the NUL inside the string, where a plain
  // literal would end at it. In the invalid UTF-8 row the byte C3 is dropped but the 28 after it
  // is kept, being the character "(" by itself, and the cut-off E2 82 at the end goes as well.
  struct Case {
    const char* what;
    std::string name;
    std::string readBack;  // what the name is once written and read
  } cases[] = {
      {"XML special characters", "<&>\"' ]]>", "<&>\"' ]]>"},
      {"non-ASCII text", "Jürgen 运 🚗", "Jürgen 运 🚗"},
      {"tab, line feed and carriage return", "a\tb\nc\rd\r\n", "a\tb\nc\rd\r\n"},
      {"control characters, NUL among them, are dropped", std::string("a\x01" "b\x1F" "c\0\x7F" "d", 8),
       "abc\x7F" "d"},
      {"invalid UTF-8 is dropped", "x\xC3\x28y\xFFz\xE2\x82", "x(yz"},
      {"overlong and surrogate forms are dropped", "a\xC0\xAF" "b\xED\xA0\x80" "c\xF8\x90\x80\x80", "abc"},
      {"the non-characters U+FFFE and U+FFFF are dropped", "a\xEF\xBF\xBE" "b\xEF\xBF\xBF", "ab"},
      {"white space only", "   ", "   "},
      {"nothing left once dropped", "\x01\xFF\xEF\xBF\xBF", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    game.UserName = c.name;
    std::string written = XML::Serialize(game);
    // Declared outside the assertion, which wraps its statement in a block of its own.
    Game back;
    ASSERT_NO_THROW(back = Read(written));
    EXPECT_EQ(back.UserName, c.readBack);
    // Dropped characters are already gone from the first text, so a second write must change
    // nothing.
    EXPECT_EQ(XML::Serialize(back), written);
  }
}

TEST(XMLTest, AnArrayOfRecordsIsOneDocument) {
  std::vector<Settings> array(2);
  // One field differs, so the expected text also fixes the order of the records.
  array[1].IsSetup = true;
  std::string written = XML::Serialize(array);
  // The root's name is ArrayOf and the record's own name. Records sit one level deeper than as a
  // root, and the namespaces stay on the outer element.
  EXPECT_EQ(written, HEAD + "<ArrayOfSettings" + NAMESPACES +
                         ">\n"
                         "  <Settings>\n    <IsSetup>false</IsSetup>\n    <IsSound>true</IsSound>\n"
                         "    <IsVibration>true</IsVibration>\n    <FirstShopAnim>false</FirstShopAnim>\n  </Settings>\n"
                         "  <Settings>\n    <IsSetup>true</IsSetup>\n    <IsSound>true</IsSound>\n"
                         "    <IsVibration>true</IsVibration>\n    <FirstShopAnim>false</FirstShopAnim>\n  </Settings>\n"
                         "</ArrayOfSettings>");
  auto back = XML::Deserialize<std::vector<Settings>>(written).value();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_TRUE(back[1].IsSetup);
  // Without records the root takes the short form but keeps its namespaces.
  EXPECT_EQ(XML::Serialize(std::vector<Settings>{}), HEAD + "<ArrayOfSettings" + NAMESPACES + " />");
}

}  // namespace
}  // namespace game
