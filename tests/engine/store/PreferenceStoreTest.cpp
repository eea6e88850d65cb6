// Tests of the preference store: round trips, bad files moved aside, failed writes, kills.
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/FileSizeLimit.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool LogHas(LogLevel level, const std::string& fragment) {
  return std::ranges::any_of(Log::Entries(), [&](const LogEntry& entry) {
    return entry.level == level && entry.text.find(fragment) != std::string::npos;
  });
}

bool LogHasProblems() {
  return std::ranges::any_of(Log::Entries(),
                             [](const LogEntry& entry) { return entry.level != LogLevel::Info; });
}

// A fresh folder per test; the store lives one folder deeper so that opening has to create it.
class PreferenceStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    file = root / "data" / "prefs.sqlite";
    Log::ClearMemory();
  }

  // The moved-aside stores (without their companions), oldest name first.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> moved;
    if (!fs::exists(file.parent_path())) return moved;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      std::string name = entry.path().filename().string();
      bool companion = name.ends_with("-wal") || name.ends_with("-journal") || name.ends_with("-shm");
      if (name.starts_with("prefs.sqlite.corrupt-") && !companion) moved.push_back(entry.path());
    }
    std::ranges::sort(moved);
    return moved;
  }

  void PlaceStoreFile(const std::string& bytes) {
    fs::create_directories(file.parent_path());
    WriteBytes(file, bytes);
  }

  TemporaryFolder folder{"prefs-test"};
  fs::path root = folder.Path();
  fs::path file;
};

struct Entry {
  std::string key;
  std::string value;
};

// Keys and values come from outside: nothing in them may act as SQL or be cut short.
const std::vector<Entry> ODD_ENTRIES = {
    {"Coins", "120"},
    {"quote's \"key\"", "it's \"quoted\""},
    {"'); DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
    {"", "the empty key"},
    {"empty value", ""},
    {std::string("nul\0inside", 10), std::string("a\0b", 3)},
    {"Грузовик", "🚚 ünïcödé"},
    {"long", std::string(100000, 'z')},
};

TEST_F(PreferenceStoreTest, KeepsValuesAcrossReopening) {
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.File(), file);
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetString("Coins", "none"), "none");
    for (const auto& entry : ODD_ENTRIES) EXPECT_TRUE(store.SetString(entry.key, entry.value));
    EXPECT_TRUE(store.SetString("Coins", "125"));
  }
  EXPECT_TRUE(fs::exists(file));
  PreferenceStore store(file);
  for (const auto& entry : ODD_ENTRIES) {
    SCOPED_TRACE(entry.key);
    EXPECT_TRUE(store.HasKey(entry.key));
    EXPECT_EQ(store.GetString(entry.key), entry.key == "Coins" ? "125" : entry.value);
  }
  EXPECT_FALSE(store.HasKey("nul"));
  EXPECT_FALSE(LogHasProblems());
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheStoreForGood) {
  {
    PreferenceStore store(file);
    for (const auto& entry : ODD_ENTRIES) store.SetString(entry.key, entry.value);
    store.DeleteAll();
    for (const auto& entry : ODD_ENTRIES) EXPECT_FALSE(store.HasKey(entry.key));
    EXPECT_TRUE(store.SetString("Coins", "1"));
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.GetString("Coins"), "1");
  EXPECT_FALSE(store.HasKey("long"));
}

TEST_F(PreferenceStoreTest, FlushFoldsTheLogIntoTheMainFile) {
  PreferenceStore store(file);
  store.SetString("Coins", "7");
  store.Flush();
  fs::path log = file.string() + "-wal";
  EXPECT_TRUE(!fs::exists(log) || fs::file_size(log) == 0);
  fs::path copy = root / "copy.sqlite";
  fs::copy_file(file, copy);
  EXPECT_EQ(PreferenceStore(copy).GetString("Coins"), "7");
  EXPECT_FALSE(LogHasProblems());
}

// A database file made with raw SQL, as another program or an older build might leave it.
std::string DatabaseWith(const fs::path& scratch, const char* sql) {
  fs::path other = scratch / "other.sqlite";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  return ReadBytes(other);
}

// A real store of several pages, closed cleanly so that everything sits in the main file.
std::string FullStore(const fs::path& scratch) {
  fs::path source = scratch / "source.sqlite";
  {
    PreferenceStore store(source);
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  EXPECT_FALSE(fs::exists(source.string() + "-wal"));
  return ReadBytes(source);
}

struct UnreadableCase {
  const char* name;
  std::string (*bytes)(const fs::path& scratch);
};

const UnreadableCase UNREADABLE_CASES[] = {
    // Text where a database should be.
    {"Garbage", [](const fs::path&) { return std::string("this is not a database\n\x01\x02", 25); }},
    // Cut off inside the header.
    {"ShorterThanHeader", [](const fs::path&) { return std::string("SQLite for"); }},
    // A store whose last pages were lost.
    {"Truncated", [](const fs::path& s) { auto b = FullStore(s); return b.substr(0, b.size() / 2); }},
    // A store cut off right after its first page.
    {"FirstPageOnly", [](const fs::path& s) { return FullStore(s).substr(0, 4096); }},
    // A store with one page overwritten in the middle.
    {"DamagedPage",
     [](const fs::path& s) {
       auto b = FullStore(s);
       std::fill(b.begin() + 4096 * 3, b.begin() + 4096 * 4, '\xa5');
       return b;
     }},
    // Our table name with another layout.
    {"WrongLayout",
     [](const fs::path& s) { return DatabaseWith(s, "CREATE TABLE prefs(key TEXT, value INTEGER)"); }},
    // Some other program's database at our path.
    {"ForeignTables",
     [](const fs::path& s) { return DatabaseWith(s, "CREATE TABLE scores(name TEXT, points INT)"); }},
};

void PrintTo(const UnreadableCase& unreadable, std::ostream* out) { *out << unreadable.name; }

class UnreadableStoreTest : public PreferenceStoreTest,
                            public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoreTest, IsMovedAsideIntactAndReplacedByAFreshStore) {
  const std::string original = GetParam().bytes(root);
  PlaceStoreFile(original);
  Log::ClearMemory();
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_TRUE(store.SetString("Coins", "3"));
  }
  auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original);
  EXPECT_TRUE(LogHas(LogLevel::Warning, moved[0].string()));

  Log::ClearMemory();
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetString("Coins"), "3");
  EXPECT_EQ(MovedAside().size(), 1u);
  EXPECT_FALSE(LogHasProblems());
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, UnreadableStoreTest, testing::ValuesIn(UNREADABLE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AnEmptyFileIsANewStore) {
  PlaceStoreFile("");
  PreferenceStore store(file);
  EXPECT_TRUE(store.SetString("Coins", "1"));
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_FALSE(LogHasProblems());
}

TEST_F(PreferenceStoreTest, CompanionsMoveAsideWithTheirStore) {
  PlaceStoreFile("not a database");
  WriteBytes(file.string() + "-wal", "old log");
  WriteBytes(file.string() + "-journal", "old journal");
  { PreferenceStore store(file); }
  auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), "not a database");
  EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "old log");
  EXPECT_EQ(ReadBytes(moved[0].string() + "-journal"), "old journal");
  EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}

// The newest values of a damaged store may sit only in its log: opening must not fold the log
// into the damaged file, nor drop it.
TEST_F(PreferenceStoreTest, DamagedStoreMovesAsideWithItsPendingLog) {
  fs::path source = root / "source.sqlite";
  std::string database;
  std::string log;
  {
    PreferenceStore store(source);
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    store.Flush();
    store.SetString("key0", "newest");
    database = ReadBytes(source);
    log = ReadBytes(source.string() + "-wal");
  }
  ASSERT_FALSE(log.empty());
  std::fill(database.begin() + 4096 * 3, database.begin() + 4096 * 6, '\xa5');
  PlaceStoreFile(database);
  WriteBytes(file.string() + "-wal", log);
  { PreferenceStore store(file); }
  auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), database);
  EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), log);
}

TEST_F(PreferenceStoreTest, SecondBadStoreNeverReplacesTheFirstMovedAside) {
  PlaceStoreFile("first bad store");
  { PreferenceStore store(file); }
  PlaceStoreFile("second bad store");
  { PreferenceStore store(file); }
  auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
  std::ranges::sort(contents);
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad store", "second bad store"}));
}

TEST_F(PreferenceStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  WriteBytes(root / "data", "a file where the folder should be");
  file = root / "data" / "prefs.sqlite";
  {
    PreferenceStore store(file);
    EXPECT_TRUE(LogHas(LogLevel::Error, "nothing will be saved"));
    EXPECT_TRUE(store.SetString("Coins", "5"));
    EXPECT_EQ(store.GetString("Coins"), "5");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Coins"));
    store.Flush();
  }
  EXPECT_EQ(ReadBytes(root / "data"), "a file where the folder should be");
}

// Another program holds the store: that says nothing about the file, so it stays put, and its
// records are read without a lock while nothing is saved.
TEST_F(PreferenceStoreTest, StoreLockedByAnotherProgramIsReadAndLeftAlone) {
  { PreferenceStore(file).SetString("Coins", "9"); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    PreferenceStore store(file);
    EXPECT_TRUE(LogHas(LogLevel::Error, "without saving until it can be written"));
    EXPECT_FALSE(store.IsWritable());
    EXPECT_EQ(store.GetString("Coins"), "9");
    EXPECT_FALSE(store.SetString("Coins", "10"));
    EXPECT_EQ(store.GetString("Coins"), "9");
  }
  sqlite3_close(other);
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(PreferenceStore(file).GetString("Coins"), "9");
}

// A store that could only be read saves again once it can be written, at a later save.
TEST_F(PreferenceStoreTest, AReadOnlyStoreSavesAgainOnceItCanBeWritten) {
  { PreferenceStore(file).SetString("Coins", "9"); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  PreferenceStore store(file);
  ASSERT_FALSE(store.IsWritable());
  sqlite3_close(other);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // past the pause between tries to write
  EXPECT_TRUE(store.SetString("Coins", "10"));
  EXPECT_TRUE(store.IsWritable());
  EXPECT_EQ(store.GetString("Coins"), "10");
  EXPECT_TRUE(LogHas(LogLevel::Info, "can be written again"));
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsThePreviousValue) {
  PreferenceStore store(file);
  ASSERT_TRUE(store.SetString("Coins", "10"));
  store.Flush();  // the log starts again from empty, so the next commit must grow it
  {
    support::FileSizeLimit full(1024);
    EXPECT_FALSE(store.SetString("Coins", std::string(20000, '9')));
  }
  EXPECT_TRUE(LogHas(LogLevel::Error, "cannot save preference 'Coins'"));
  EXPECT_EQ(store.GetString("Coins"), "10");
  EXPECT_TRUE(store.SetString("Coins", "11"));

  Log::ClearMemory();
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetString("Coins"), "11");
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_FALSE(LogHasProblems());
}

// A batch is one commit: when its write fails, none of its values replaces the stored one.
TEST_F(PreferenceStoreTest, ABatchIsSavedWholeOrNotAtAll) {
  PreferenceStore store(file);
  ASSERT_TRUE(store.SetStrings({{"Coins", "10"}, {"Gems", "1"}}));
  store.Flush();
  {
    support::FileSizeLimit full(1024);
    EXPECT_FALSE(store.SetStrings({{"Coins", "11"}, {"Gems", std::string(20000, '9')}}));
  }
  EXPECT_TRUE(LogHas(LogLevel::Error, "cannot save preference"));
  EXPECT_EQ(store.GetString("Coins"), "10");
  EXPECT_EQ(store.GetString("Gems"), "1");
  EXPECT_TRUE(store.SetStrings({{"Coins", "12"}, {"Gems", "2"}}));

  Log::ClearMemory();
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetString("Coins"), "12");
  EXPECT_EQ(reopened.GetString("Gems"), "2");
  EXPECT_FALSE(LogHasProblems());
}

bool ReadReport(int fd, long long& value) {
  char* out = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    ssize_t n = read(fd, out + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// The child counts on from the stored value for ever, reporting each value once its set has
// returned, and folds the log in now and then so that kills land in checkpoints too.
[[noreturn]] void CountUntilKilled(const fs::path& file, int progress) {
  PreferenceStore store(file);
  for (long long i = std::stoll(store.GetString("counter", "-1")) + 1;; ++i) {
    if (!store.SetString("counter", std::to_string(i))) _exit(1);
    if (write(progress, &i, sizeof i) != sizeof i) _exit(2);
    if (i % 8 == 0) store.Flush();
  }
}

TEST_F(PreferenceStoreTest, SurvivesBeingKilledWhileWriting) {
  constexpr int KILLS = 25;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 24);
  Log::SetStderrEnabled(false);
  long long completed = -1;
  for (int round = 0; round < KILLS; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(progress[0]);
      CountUntilKilled(file, progress[1]);
    }
    close(progress[1]);
    long long value = 0;
    for (int wait = reportsBeforeKill(random); wait > 0 && ReadReport(progress[0], value); --wait)
      completed = value;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (ReadReport(progress[0], value)) completed = value;
    close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

    PreferenceStore store(file);
    long long stored = std::stoll(store.GetString("counter", "-1"));
    EXPECT_GE(stored, completed);
    EXPECT_LE(stored, completed + 1);  // at most the one set that had not reported yet
    ASSERT_TRUE(MovedAside().empty());
    ASSERT_FALSE(LogHasProblems());
  }
  Log::SetStderrEnabled(true);
  EXPECT_GT(completed, KILLS);
}

}  // namespace
}  // namespace engine
