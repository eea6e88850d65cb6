// Start-up on a damaged store, one table row per kind of damage: a first clean run makes the
// store, the row damages it, and the next run must start, say in its log what it did, keep
// whatever it could not read, and play; a third run then reads what the second one left
// without a complaint.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace scenarios {
namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

const std::string GAME_KEY = "Progress+Game+_game";
const std::string SETTINGS_KEY = "Progress+Settings+_settings";
const std::string UNREADABLE_SUFFIX = "+Unreadable";
const std::string INT32_MAX_TEXT = "2147483647";
const std::string INT32_MIN_TEXT = "-2147483648";
constexpr size_t LONG_LIST = 10000;
constexpr size_t LONG_NICKNAME = 1 << 20;

// Leaves the menu and drives for three seconds.
const std::string PLAY_SCRIPT =
    "until active Canvas/RootMenu timeout 10\n"
    "frames 5\n"
    "tap 0.5 0.4\n"
    "press\n"
    "seconds 3\n"
    "dump playing.json\n"
    "release\n"
    "frames 2\n";

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The value of a stored key byte for byte, NULs included; none when the key is absent.
std::optional<std::string> StoredBytes(const fs::path& store, const std::string& key) {
  std::optional<std::string> value;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT CAST(value AS BLOB) FROM prefs WHERE key = ?", -1, &select, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(select) == SQLITE_ROW) {
        auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 0));
        value = bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(select, 0))) : std::string();
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return value;
}

// Stores `value` as text of exactly its bytes, NULs included, as a broken disk or another
// program might.
void StoreBytes(const fs::path& store, const std::string& key, const std::string& value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_stmt* upsert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &upsert, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text64(upsert, 2, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  EXPECT_EQ(sqlite3_step(upsert), SQLITE_DONE);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

std::vector<std::string> LinesContaining(const ordered_json& dump, const std::string& text) {
  std::vector<std::string> lines;
  for (auto& line : dump["log"])
    if (line.get<std::string>().find(text) != std::string::npos) lines.push_back(line.get<std::string>());
  return lines;
}

// The record text with the element `name` holding `value` instead.
std::string WithField(std::string record, const std::string& name, const std::string& value) {
  std::string open = "<" + name + ">", close = "</" + name + ">";
  auto from = record.find(open);
  auto to = record.find(close, from);
  if (from == std::string::npos || to == std::string::npos) {
    ADD_FAILURE() << "no element " << name << " in " << record;
    return record;
  }
  return record.replace(from + open.size(), to - from - open.size(), value);
}

std::string BooleanList(size_t count) {
  std::string items;
  for (size_t i = 0; i < count; ++i) items += i % 2 ? "<boolean>false</boolean>" : "<boolean>true</boolean>";
  return items;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::string EveryControlCharacter() {
  std::string text;
  for (char c = 1; c < 0x20; ++c) text += c;
  return text + '\x7f';
}

// The damaged data folder, as a row sees it: the store the clean run left and its records.
struct Damage {
  fs::path store;
  std::string game;      // the game record the clean run stored
  std::string settings;  // the settings record the clean run stored

  void Game(const std::string& text) const { StoreBytes(store, GAME_KEY, text); }
  void GameField(const std::string& name, const std::string& value) const { Game(WithField(game, name, value)); }
};

// What the damaged run left, as a row's own check sees it.
struct Outcome {
  ordered_json dump;  // the final state of the damaged run
  fs::path store;
};

// What the damaged run must have kept of what it could not read.
enum class Kept {
  File,      // the damaged file, byte for byte, moved aside beside a fresh store
  GameText,  // the game record's text under its key + "+Unreadable"
  SettingsText,
  Nothing,  // every record was readable; the row's check says what became of the values
};

struct BadStore {
  const char* name;
  std::function<void(const Damage&)> damage;
  const char* logged;  // a fragment of the line that says what the game did; empty when none is due
  Kept kept;
  std::function<void(const Outcome&)> check = [](const Outcome&) {};
};

// The field as the run ended with it, and as it stored it.
void ExpectGameField(const Outcome& outcome, const std::string& field, const ordered_json& value,
                     const std::string& storedText) {
  EXPECT_EQ(outcome.dump["progress"]["game"][field], value) << field;
  auto stored = StoredBytes(outcome.store, GAME_KEY).value_or("");
  EXPECT_NE(stored.find("<" + field + ">" + storedText + "</" + field + ">"), std::string::npos)
      << field << " as stored";
}

void ExpectGameNumber(const Outcome& outcome, const std::string& field, int64_t value) {
  ExpectGameField(outcome, field, value, std::to_string(value));
}

// A row that stores every counter of the game record at one value, which the run must keep.
BadStore EveryCounterAt(const char* name, int32_t value) {
  const std::string text = std::to_string(value);
  return {name,
          [text](const Damage& d) {
            std::string game = d.game;
            for (const char* field : {"CurrentLevel", "KeyGotOnLevel", "Coins", "Crystals", "Keys", "Retention"})
              game = WithField(game, field, text);
            d.Game(game);
          },
          "", Kept::Nothing,
          [value](const Outcome& o) {
            for (const char* field : {"Coins", "Crystals", "Keys", "CurrentLevel"})
              ExpectGameNumber(o, field, value);
          }};
}

const BadStore BAD_STORES[] = {
    // A file cut short after its first page and a half, as a full disk leaves it.
    {"TruncatedDatabase", [](const Damage& d) { fs::resize_file(d.store, 6000); },
     "could not be read (database disk image is malformed); moved it aside", Kept::File},
    // Not a database at all.
    {"GarbageFile",
     [](const Damage& d) {
       std::mt19937 random(7);
       std::string garbage(64 * 1024, '\0');
       for (char& c : garbage) c = static_cast<char>(random());
       WriteBytes(d.store, garbage);
     },
     "could not be read (not an SQLite database); moved it aside", Kept::File},
    // The game record cut in the middle of an element.
    {"GameRecordCutShort", [](const Damage& d) { d.Game(d.game.substr(0, d.game.size() / 2)); },
     "The stored record Progress+Game+_game cannot be read (not a well-formed document", Kept::GameText},
    // Tags that do not nest, in the settings record.
    {"SettingsRecordMisnested",
     [](const Damage& d) { StoreBytes(d.store, SETTINGS_KEY, "<Settings><IsSound>true</IsVibration></Settings>"); },
     "The stored record Progress+Settings+_settings cannot be read (not a well-formed document", Kept::SettingsText},
    // A NUL byte inside the game record ends the document for any XML reader.
    {"GameRecordWithNul", [](const Damage& d) { d.GameField("UserName", std::string("a\0b", 3)); },
     "The stored record Progress+Game+_game cannot be read", Kept::GameText},
    // The settings document stored under the game's key.
    {"WrongRoot", [](const Damage& d) { d.Game(d.settings); },
     "cannot be read (the root element is <Settings>, not <Game>)", Kept::GameText},
    // A number past what the record's 32-bit field can hold.
    {"CoinsBeyond32Bits", [](const Damage& d) { d.GameField("Coins", "99999999999"); },
     "holds '99999999999', which is not a 32-bit whole number", Kept::GameText},
    // Every counter at the top of its range; the short play must not overflow any of them.
    EveryCounterAt("HugeValues", INT32_MAX),
    // Every counter at the bottom of its range.
    EveryCounterAt("LowestValues", INT32_MIN),
    // Selections before the first car and trailer of the catalogue.
    {"NegativeIndices",
     [](const Damage& d) { d.Game(WithField(WithField(d.game, "CurrentCar", "-1"), "CurrentTrailer", INT32_MIN_TEXT)); },
     "CurrentCar -1 is not in the catalogue of", Kept::Nothing,
     [](const Outcome& o) {
       EXPECT_EQ(LinesContaining(o.dump, "CurrentTrailer " + INT32_MIN_TEXT + " is not in the catalogue of").size(), 1u);
       ExpectGameNumber(o, "CurrentCar", 0);
       ExpectGameNumber(o, "CurrentTrailer", 0);
     }},
    // Selections past the end of the catalogue.
    {"OutOfRangeIndices",
     [](const Damage& d) { d.Game(WithField(WithField(d.game, "CurrentCar", "9999"), "CurrentTrailer", INT32_MAX_TEXT)); },
     "CurrentCar 9999 is not in the catalogue of", Kept::Nothing,
     [](const Outcome& o) {
       EXPECT_EQ(LinesContaining(o.dump, "CurrentTrailer " + INT32_MAX_TEXT + " is not in the catalogue of").size(), 1u);
       ExpectGameNumber(o, "CurrentCar", 0);
       ExpectGameNumber(o, "CurrentTrailer", 0);
     }},
    // Ownership lists of ten thousand entries each: kept at their length, nothing dropped.
    {"TenThousandEntryLists",
     [](const Damage& d) {
       d.Game(WithField(WithField(d.game, "Cars", BooleanList(LONG_LIST)), "Trailers", BooleanList(LONG_LIST)));
     },
     "", Kept::Nothing,
     [](const Outcome& o) {
       EXPECT_EQ(o.dump["progress"]["game"]["Cars"].size(), LONG_LIST);
       EXPECT_EQ(o.dump["progress"]["game"]["Trailers"].size(), LONG_LIST);
       EXPECT_EQ(o.dump["progress"]["game"]["Trailers"][LONG_LIST - 1], false);
       EXPECT_EQ(Occurrences(StoredBytes(o.store, GAME_KEY).value_or(""), "<boolean>"), 2 * LONG_LIST);
     }},
    // A nickname of a mebibyte, kept whole.
    {"OneMegabyteNickname", [](const Damage& d) { d.GameField("UserName", std::string(LONG_NICKNAME, 'N')); }, "",
     Kept::Nothing,
     [](const Outcome& o) {
       std::string nickname(LONG_NICKNAME, 'N');
       ExpectGameField(o, "UserName", nickname, nickname);
     }},
    // Every control character inside the nickname, raw: read as they are, and written back
    // as a document any XML reader takes (tab, line feed and DEL survive; a carriage return
    // reads as a line feed).
    {"EveryControlCharacter", [](const Damage& d) { d.GameField("UserName", "a" + EveryControlCharacter() + "b"); },
     "", Kept::Nothing,
     [](const Outcome& o) {
       std::string read = "a" + EveryControlCharacter() + "b";
       std::replace(read.begin(), read.end(), '\r', '\n');
       ExpectGameField(o, "UserName", read, "a\t\n\n\x7f" "b");
     }},
};

// Names the row in test listings rather than dumping its bytes.
void PrintTo(const BadStore& row, std::ostream* out) { *out << row.name; }

class BadStoreScenarioTest : public ::testing::TestWithParam<BadStore> {
 protected:
  // The first run on an empty folder: it makes the store and both records.
  Damage CleanStore() {
    auto first = run.Run("Menu.script");
    EXPECT_EQ(first.exitCode, 0) << first.errors;
    auto store = run.Store();
    EXPECT_TRUE(store.contains(GAME_KEY) && store.contains(SETTINGS_KEY));
    return {run.StoreFile(), store[GAME_KEY], store[SETTINGS_KEY]};
  }

  ScenarioRun::Result Play() {
    fs::path script = run.DataDir().parent_path() / "Play.script";
    std::ofstream(script) << PLAY_SCRIPT;
    return run.Run(script.string());
  }

  // The one file the damaged run moved aside (its -wal and -shm companions aside).
  fs::path MovedAside() const {
    std::vector<fs::path> moved;
    for (auto& entry : fs::directory_iterator(run.DataDir())) {
      std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        moved.push_back(entry.path());
    }
    EXPECT_EQ(moved.size(), 1u);
    return moved.empty() ? fs::path() : moved.front();
  }

  ScenarioRun run;
};

TEST_P(BadStoreScenarioTest, TheGameStartsSaysWhatItDidKeepsWhatItCouldNotReadAndPlays) {
  const BadStore& row = GetParam();
  Damage damage = CleanStore();
  row.damage(damage);
  std::string damagedFile = ReadBytes(damage.store);
  std::optional<std::string> damagedGame = StoredBytes(damage.store, GAME_KEY);
  std::optional<std::string> damagedSettings = StoredBytes(damage.store, SETTINGS_KEY);

  auto played = Play();
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  EXPECT_TRUE(LinesContaining(played.dump, "Exception").empty()) << played.errors;
  if (*row.logged) {
    EXPECT_EQ(LinesContaining(played.dump, row.logged).size(), 1u) << played.errors;
  }
  auto playing = run.ReadJson("playing.json");
  EXPECT_EQ(playing["activeScene"], "01_01");
  EXPECT_TRUE(playing["level"]["IsGameStarted"].get<bool>());

  switch (row.kept) {
    case Kept::File:
      EXPECT_EQ(ReadBytes(MovedAside()), damagedFile);
      break;
    case Kept::GameText:
      EXPECT_EQ(StoredBytes(damage.store, GAME_KEY + UNREADABLE_SUFFIX), damagedGame);
      EXPECT_EQ(LinesContaining(played.dump, "Start Init completed").size(), 1u) << "it starts from its defaults";
      break;
    case Kept::SettingsText:
      EXPECT_EQ(StoredBytes(damage.store, SETTINGS_KEY + UNREADABLE_SUFFIX), damagedSettings);
      break;
    case Kept::Nothing:
      EXPECT_TRUE(LinesContaining(played.dump, "cannot be read").empty()) << played.errors;
      break;
  }
  row.check({played.dump, damage.store});

  auto next = run.Run("Menu.script");
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_TRUE(LinesContaining(next.dump, "cannot be read").empty()) << next.errors;
  EXPECT_TRUE(LinesContaining(next.dump, "could not be read").empty()) << next.errors;
}

INSTANTIATE_TEST_SUITE_P(Rows, BadStoreScenarioTest, ::testing::ValuesIn(BAD_STORES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenarios
