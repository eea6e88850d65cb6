// Store durability under SIGKILL: the real game runs headless on one data folder, plays and
// saves in a loop, and is killed at random moments. After every kill the store opens and
// passes its integrity check, both records are whole documents of the codec's layout, and
// the coins are at least what the last save seen complete before the kill held.
//
// TOWLINE_STORE_KILLS sets the number of kills (200 by default); TOWLINE_LONG=1 makes it
// 2,000. TOWLINE_KILL_SEED changes the random kill moments.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <thread>

#include "ScenarioRun.h"
#include "tests/support/ChildProcess.h"

namespace scenarios {
namespace {

namespace fs = std::filesystem;

const std::string GAME_KEY = "Progress+Game+_game";
const std::string SETTINGS_KEY = "Progress+Settings+_settings";
constexpr int KILLS = 200;
constexpr int LONG_KILLS = 2000;
constexpr int LOOP_ROUNDS = 200;  // more than a run lives through before its kill
// Kill moments are spread evenly over the time a whole run of this many rounds takes, which
// covers the start-up, the store's opening and recovery, and a few saves of the loop.
constexpr int CALIBRATION_ROUNDS = 1;
constexpr int BUSY_TIMEOUT_MS = 5000;

const std::string XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
const std::vector<std::string> GAME_FIELDS = {
    "IsSetup", "IsMusic",  "IsSound",         "IsNotifications", "CurrentLevel", "KeyGotOnLevel",
    "Coins",   "Crystals", "Keys",            "CurrentCar",      "CurrentTrailer", "Cars",
    "Trailers", "IsDiscordReward", "UserName", "Retention",      "IsAnalyticsInit", "ShowGarageTutorial"};
const std::vector<std::string> SETTINGS_FIELDS = {"IsSetup", "IsSound", "IsVibration", "FirstShopAnim"};

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

int KillCount() {
  const char* longRun = std::getenv("TOWLINE_LONG");
  return EnvNumber("TOWLINE_STORE_KILLS", longRun && std::string(longRun) == "1" ? LONG_KILLS : KILLS);
}

// Each round takes the garage's gift of coins, closes the garage and reloads, then drives for
// a second and reloads: two saves of both records a round, the coins growing every round.
std::string LoopScript(int rounds) {
  std::string script = "until active Canvas/RootMenu timeout 10\n";
  for (int round = 0; round < rounds; ++round)
    script +=
        "frames 2\nclick ButtonGarage\nframes 1\nclick ButtonFreeCoins\nframes 1\nclick Garage/ButtonClose\nframes 1\nkey R\n"
        "until active Canvas/RootMenu timeout 10\n"
        "frames 2\ntap 0.5 0.4\npress\nseconds 1\nrelease\nkey R\n"
        "until active Canvas/RootMenu timeout 10\n";
  return script;
}

// The top-level fields of a record in the layout the codec writes: the declaration line,
// the root with its namespace declarations, one element per line indented two spaces a
// level, and the root's end tag last. None when the text is not such a document.
std::optional<std::map<std::string, std::string>> RecordFields(const std::string& text, const std::string& root) {
  static const std::regex LEAF(R"(( *)<(\w+)>([^<>]*)</(\w+)>)");
  static const std::regex EMPTY(R"(( *)<(\w+) />)");
  static const std::regex OPEN(R"(( *)<(\w+)>)");
  static const std::regex CLOSE(R"(( *)</(\w+)>)");
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() < 3 || lines[0] != XML_DECLARATION || !lines[1].starts_with("<" + root + " xmlns:") ||
      lines.back() != "</" + root + ">" || text.ends_with('\n'))
    return std::nullopt;
  std::map<std::string, std::string> fields;
  std::vector<std::string> open;
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    std::smatch m;
    size_t depth = open.size() + 1;
    auto indented = [&](size_t level) { return m[1].length() == static_cast<long>(2 * level); };
    if (std::regex_match(lines[i], m, LEAF) && m[2] == m[4] && indented(depth)) {
      if (open.empty()) fields[m[2]] = m[3];
    } else if (std::regex_match(lines[i], m, EMPTY) && indented(depth)) {
      if (open.empty()) fields[m[2]] = "";
    } else if (std::regex_match(lines[i], m, OPEN) && indented(depth)) {
      if (open.empty()) fields[m[2]] = "";
      open.push_back(m[2]);
    } else if (std::regex_match(lines[i], m, CLOSE) && !open.empty() && m[2] == open.back() && indented(depth - 1)) {
      open.pop_back();
    } else {
      return std::nullopt;
    }
  }
  if (!open.empty()) return std::nullopt;
  return fields;
}

bool HasEveryField(const std::map<std::string, std::string>& fields, const std::vector<std::string>& names) {
  if (fields.size() != names.size()) return false;
  for (auto& name : names)
    if (!fields.contains(name)) return false;
  return true;
}

// The store as another program finds it: its integrity, its keys, and the game record's coins.
struct StoreState {
  std::string problem;  // empty when the store opened, checked ok and both records are whole
  int64_t coins = -1;
  std::vector<std::string> keys;
};

StoreState Inspect(const fs::path& file) {
  StoreState state;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.problem = std::string("the store does not open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return state;
  }
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  auto rows = [&](const char* sql) {
    std::vector<std::pair<std::string, std::string>> result;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    auto column = [&](int i) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
      return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, i))) : std::string();
    };
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        result.emplace_back(column(0), sqlite3_column_count(statement) > 1 ? column(1) : "");
    if (rc != SQLITE_DONE && state.problem.empty()) state.problem = std::string(sql) + ": " + sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return result;
  };
  auto check = rows("PRAGMA integrity_check");
  if (state.problem.empty() && (check.size() != 1 || check[0].first != "ok"))
    state.problem = "integrity check: " + (check.empty() ? std::string("no answer") : check[0].first);
  std::map<std::string, std::string> values;
  for (auto& [key, value] : rows("SELECT key, value FROM prefs")) {
    state.keys.push_back(key);
    values[key] = value;
  }
  sqlite3_close(db);
  std::sort(state.keys.begin(), state.keys.end());
  if (!state.problem.empty()) return state;
  auto game = RecordFields(values[GAME_KEY], "Game");
  auto settings = RecordFields(values[SETTINGS_KEY], "Settings");
  if (!game || !HasEveryField(*game, GAME_FIELDS)) {
    state.problem = "the game record is not whole:\n" + values[GAME_KEY];
  } else if (!settings || !HasEveryField(*settings, SETTINGS_FIELDS)) {
    state.problem = "the settings record is not whole:\n" + values[SETTINGS_KEY];
  } else {
    state.coins = std::stoll((*game)["Coins"]);
  }
  return state;
}

// The game headless on `dataDir` with `script`, from `folder`; no shell is involved.
int Launch(const fs::path& folder, const fs::path& dataDir, const fs::path& script) {
  return engine::ChildProcess::Start(
      {{TOWLINE_BINARY, "--headless", "--data-dir", dataDir.string(), "--script", script.string()},
       folder,
       folder / "stderr.txt",
       {}});
}

int Wait(int child) { return engine::ChildProcess::Wait(child).Status; }

std::string ReadText(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Files the store moved aside because it could not read them.
std::vector<std::string> MovedAside(const fs::path& dataDir) {
  std::vector<std::string> moved;
  for (auto& entry : fs::directory_iterator(dataDir))
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) moved.push_back(entry.path().string());
  return moved;
}

// How long a whole run of `script` takes here, in microseconds, on the test's data folder.
int64_t RunLength(const fs::path& folder, const fs::path& dataDir, const fs::path& script) {
  auto start = std::chrono::steady_clock::now();
  int status = Wait(Launch(folder, dataDir, script));
  auto length = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(folder / "stderr.txt");
  return std::chrono::duration_cast<std::chrono::microseconds>(length).count();
}

TEST(StoreKillScenarioTest, EveryKillLeavesAWholeStoreAndNoCoinsBeforeTheLastSave) {
  ScenarioRun run;
  ASSERT_EQ(run.Run("Menu.script").exitCode, 0);
  const fs::path folder = run.DataDir().parent_path();
  const fs::path calibration = folder / "ShortLoop.script";
  const fs::path script = folder / "SaveLoop.script";
  std::ofstream(calibration) << LoopScript(CALIBRATION_ROUNDS);
  std::ofstream(script) << LoopScript(LOOP_ROUNDS);
  const int64_t window = RunLength(folder, run.DataDir(), calibration);

  const unsigned seed = static_cast<unsigned>(EnvNumber("TOWLINE_KILL_SEED", 1));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> delay(0, window);
  const int kills = KillCount();
  StoreState start = Inspect(run.StoreFile());
  ASSERT_EQ(start.problem, "");
  int64_t floor = start.coins;  // no later state may hold fewer coins
  int killedAfterASave = 0;     // kills that came after their own run had saved new coins
  for (int killed = 0; killed < kills; ++killed) {
    SCOPED_TRACE("kill " + std::to_string(killed + 1) + " of " + std::to_string(kills) + ", seed " +
                 std::to_string(seed));
    int game = Launch(folder, run.DataDir(), script);
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    StoreState seen = Inspect(run.StoreFile());
    ::kill(game, SIGKILL);
    int status = Wait(game);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game ended before its kill, status " << status << ":\n" << ReadText(folder / "stderr.txt");
    ASSERT_EQ(seen.problem, "") << "seen while the game ran";
    ASSERT_GE(seen.coins, floor) << "seen while the game ran";

    StoreState after = Inspect(run.StoreFile());
    ASSERT_EQ(after.problem, "");
    ASSERT_GE(after.coins, seen.coins) << "a save seen complete before the kill was lost";
    ASSERT_EQ(after.keys, (std::vector<std::string>{GAME_KEY, SETTINGS_KEY})) << "nothing was set aside";
    ASSERT_EQ(MovedAside(run.DataDir()), std::vector<std::string>{});
    if (after.coins > floor) ++killedAfterASave;
    floor = after.coins;
  }
  EXPECT_GT(floor, start.coins) << "the runs saved nothing between their kills";
  std::cout << kills << " kills, " << killedAfterASave << " of them after their run had saved, in a window of "
            << window / 1000 << " ms\n";

  auto last = run.Run("Menu.script");
  ASSERT_EQ(last.exitCode, 0) << last.errors;
  EXPECT_EQ(last.dump["progress"]["game"]["Coins"].get<int64_t>(), floor);
  for (auto& line : last.dump["log"])
    for (const char* complaint : {"cannot be read", "could not be read"})
      EXPECT_EQ(line.get<std::string>().find(complaint), std::string::npos) << line;
}

}  // namespace
}  // namespace scenarios
