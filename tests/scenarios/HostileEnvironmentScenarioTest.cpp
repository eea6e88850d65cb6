// The real game in hostile surroundings, one table row each: a store on a full file system, a
// data folder it may not write, a store another program holds, and a second instance on the
// same data folder. A first normal run saves coins; the row's run must play on what it can
// read, move nothing aside and lose nothing; the next normal run then reads every coin the
// last completed save held.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "ScenarioRun.h"

namespace scenarios {
namespace {

namespace fs = std::filesystem;

const std::string GAME_KEY = "Progress+Game+_game";
constexpr uid_t NOBODY = 65534;
constexpr const char* SETPRIV = "/usr/bin/setpriv";
constexpr const char* SMALL_FILE_SYSTEM = "size=1m";
constexpr auto STARTUP_WAIT = std::chrono::seconds(30);

int64_t CoinsIn(const std::string& record) {
  auto from = record.find("<Coins>");
  return from == std::string::npos ? -1 : std::stoll(record.substr(from + 7));
}

int64_t DumpedCoins(const ScenarioRun::Result& result) {
  return result.dump.is_null() ? -1 : result.dump["progress"]["game"]["Coins"].get<int64_t>();
}

bool Logged(const ScenarioRun::Result& result, const std::string& text) {
  if (result.dump.is_null()) return false;
  for (auto& line : result.dump["log"])
    if (line.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

std::vector<std::string> MovedAside(const fs::path& dataDir) {
  std::vector<std::string> moved;
  for (auto& entry : fs::directory_iterator(dataDir))
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) moved.push_back(entry.path().string());
  return moved;
}

// What a row sees: the run on its data folder and the coins the first run saved.
struct Surroundings {
  ScenarioRun& run;
  int64_t savedCoins;
};

// A run that cannot save must still have read the saved records, and say that it does not save.
void ExpectPlayedOnWithoutSaving(const Surroundings& s, const ScenarioRun::Result& played) {
  EXPECT_EQ(played.exitCode, 0) << played.errors;
  EXPECT_EQ(DumpedCoins(played), s.savedCoins) << "the run played on defaults:\n" << played.errors;
  EXPECT_TRUE(Logged(played, "without saving")) << played.errors;
}

// Reading the store left its -wal and -shm files behind; a last connection that reads and
// closes removes them again, as at the game's own clean exit.
void LeaveAsTheGameLeftIt(const fs::path& store) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_FALSE(fs::exists(store.string() + "-shm"));
}

// A file system of its own, small enough to fill, mounted on the data folder with the folder's
// files in it; on exit they go back to the folder as the file system left them.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(fs::path folder) : folder(std::move(folder)), kept(this->folder.string() + ".kept") {
    fs::create_directory(kept);
    MoveFiles(this->folder, kept);
    if (::mount("tmpfs", this->folder.c_str(), "tmpfs", 0, SMALL_FILE_SYSTEM) != 0) refusal = std::strerror(errno);
    MoveFiles(kept, this->folder);
  }
  ~SmallFileSystem() {
    if (!refusal.empty()) return;
    Empty();
    MoveFiles(folder, kept);
    ::umount2(folder.c_str(), MNT_DETACH);
    MoveFiles(kept, folder);
  }

  const std::string& Refusal() const { return refusal; }

  // Writes a filler file until the file system has not a byte left.
  void Fill() const {
    int filler = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string block(64 * 1024, 'x');
    for (size_t size = block.size(); size > 0; size /= 2)
      while (::write(filler, block.data(), size) == static_cast<ssize_t>(size)) {
      }
    ::close(filler);
  }
  void Empty() const { fs::remove(folder / "filler"); }

 private:
  static void MoveFiles(const fs::path& from, const fs::path& to) {
    for (auto& entry : fs::directory_iterator(from)) {
      fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
      fs::remove(entry.path());
    }
  }

  fs::path folder;
  fs::path kept;  // the folder's files while the file system is mounted or taken off
  std::string refusal;
};

struct Hostile {
  const char* name;
  std::function<void(Surroundings&)> play;  // runs the game in these surroundings and checks it
};

const Hostile HOSTILE[] = {
    // Every byte of the store's file system is taken: not even its shared-memory file can be made.
    {"FullFileSystem",
     [](Surroundings& s) {
       LeaveAsTheGameLeftIt(s.run.StoreFile());
       SmallFileSystem small(s.run.DataDir());
       if (!small.Refusal().empty()) GTEST_SKIP() << "cannot mount a small file system here: " << small.Refusal();
       small.Fill();
       ExpectPlayedOnWithoutSaving(s, s.run.Run("Menu.script"));
       EXPECT_EQ(MovedAside(s.run.DataDir()), std::vector<std::string>{});
     }},
    // The data folder and the store belong to someone else: readable, not writable.
    {"ReadOnlyFolder",
     [](Surroundings& s) {
       ::chmod(s.run.Folder().c_str(), 0777);  // the run as another user writes its dump there
       if (::geteuid() == 0) {
         s.run.Wrapper = {SETPRIV, "--reuid=" + std::to_string(NOBODY), "--regid=" + std::to_string(NOBODY),
                          "--clear-groups", "--"};
       } else {
         ::chmod(s.run.DataDir().c_str(), 0555);
       }
       ExpectPlayedOnWithoutSaving(s, s.run.Run("Menu.script"));
       s.run.Wrapper.clear();
       ::chmod(s.run.DataDir().c_str(), 0755);
     }},
    // Another program keeps the store locked for the whole run.
    {"StoreHeldByAnotherProgram",
     [](Surroundings& s) {
       sqlite3* holder = nullptr;
       ASSERT_EQ(sqlite3_open(s.run.StoreFile().c_str(), &holder), SQLITE_OK);
       ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                 SQLITE_OK)
           << sqlite3_errmsg(holder);
       ExpectPlayedOnWithoutSaving(s, s.run.Run("Menu.script"));
       sqlite3_close(holder);
     }},
    // A second instance starts while the first one waits in its menu. The first takes the gift
    // of coins and quits after the second is done; the second must not write over its coins.
    {"TwoInstances",
     [](Surroundings& s) {
       std::ofstream(s.run.Folder() / "Idle.script") << "until active Canvas/RootMenu timeout 10\n"
                                                        "dump started.json\n"
                                                        "frames 2\n"
                                                        "click RootMenu/ButtonGarage\nframes 1\n"
                                                        "click ButtonFreeCoins\nframes 1\n"
                                                        "click Garage/ButtonClose\nframes 2\n";
       auto firstArgs = s.run.Arguments((s.run.Folder() / "Idle.script").string(), {"--dump-state", "first.json"});
       int first = engine::ChildProcess::Start({firstArgs, s.run.Folder(), s.run.Folder() / "first-errors.txt", {}});
       ASSERT_GT(first, 0);
       auto deadline = std::chrono::steady_clock::now() + STARTUP_WAIT;
       while (!fs::exists(s.run.Folder() / "started.json") && std::chrono::steady_clock::now() < deadline)
         std::this_thread::sleep_for(std::chrono::milliseconds(5));
       ::kill(first, SIGSTOP);  // held in its menu, the store open, until the second is done

       auto second = s.run.Run("FreeCoins.script");
       int64_t afterSecond = CoinsIn(s.run.Store()[GAME_KEY]);
       ::kill(first, SIGCONT);
       int status = engine::ChildProcess::Wait(first).Status;
       EXPECT_EQ(engine::ChildProcess::ExitCode(status), 0);
       EXPECT_EQ(second.exitCode, 2) << second.errors;
       EXPECT_NE(second.errors.find("another instance"), std::string::npos) << second.errors;
       EXPECT_GE(CoinsIn(s.run.Store()[GAME_KEY]), afterSecond) << "a completed save was overwritten";
     }},
};

void PrintTo(const Hostile& row, std::ostream* out) { *out << row.name; }

class HostileEnvironmentScenarioTest : public ::testing::TestWithParam<Hostile> {
 protected:
  ScenarioRun run;
};

TEST_P(HostileEnvironmentScenarioTest, TheGamePlaysOnWhatItCanReadAndTheNextRunReadsTheLastSave) {
  auto first = run.Run("FreeCoins.script");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  Surroundings surroundings{run, CoinsIn(run.Store()[GAME_KEY])};
  ASSERT_GT(surroundings.savedCoins, 0);

  GetParam().play(surroundings);
  if (IsSkipped()) return;
  int64_t lastSave = CoinsIn(run.Store()[GAME_KEY]);
  EXPECT_GE(lastSave, surroundings.savedCoins);
  EXPECT_EQ(MovedAside(run.DataDir()), std::vector<std::string>{});

  auto next = run.Run("Menu.script");
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(DumpedCoins(next), lastSave) << next.errors;
  EXPECT_FALSE(Logged(next, "could not be read")) << next.errors;
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileEnvironmentScenarioTest, ::testing::ValuesIn(HOSTILE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenarios
