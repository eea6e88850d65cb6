// Runs the built towline executable headless on a scenario script, in a fresh temporary
// folder that is also its data folder, and reads back what it left: the exit code, the
// dumped state, and the preference store (through SQLite's C API).
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

namespace scenarios {

class ScenarioRun {
 public:
  static constexpr const char* FINAL_DUMP = "final.json";

  struct Result {
    int exitCode = -1;
    nlohmann::ordered_json dump;  // the --dump-state file, null when none was written
    std::string errors;           // what the run wrote to stderr
  };

  ScenarioRun() : dir(folder.Path()) {}

  // Runs `script` (a file of the scenarios folder) headless with this run's data folder,
  // from inside that folder, so a script's `dump FILE` lands there too. Runs started on
  // one ScenarioRun share the data folder, as application runs on one device do.
  // `environment` is added to the child's.
  Result Run(const std::string& script, const std::vector<std::string>& extra = {},
             const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    std::filesystem::remove(dir / FINAL_DUMP);
    Result result;
    result.exitCode = Execute(Arguments(script, extra), environment);
    result.errors = ReadText(dir / "stderr.txt");
    if (std::filesystem::exists(dir / FINAL_DUMP)) result.dump = ReadJson(FINAL_DUMP);
    return result;
  }

  // The same in a window on SDL's offscreen driver (no display needed), with `environment`
  // added to the child's.
  Result RunInWindow(const std::string& script, const std::vector<std::pair<std::string, std::string>>& environment) {
    std::filesystem::remove(dir / FINAL_DUMP);
    auto args = Arguments(script);
    std::erase(args, std::string("--headless"));
    auto all = environment;
    all.emplace_back("SDL_VIDEODRIVER", "offscreen");
    Result result;
    result.exitCode = Execute(args, all);
    result.errors = ReadText(dir / "stderr.txt");
    if (std::filesystem::exists(dir / FINAL_DUMP)) result.dump = ReadJson(FINAL_DUMP);
    return result;
  }

  // The command line of a run of `script`, the wrapper first when there is one.
  std::vector<std::string> Arguments(const std::string& script, const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> args = Wrapper;
    args.insert(args.end(), {TOWLINE_BINARY, "--headless", "--data-dir", DataDir().string(), "--script",
                             (std::filesystem::path(TOWLINE_SCENARIOS_DIR) / script).string(), "--dump-state",
                             FINAL_DUMP});
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  // A program the game runs under, such as setpriv to run it as another user; none by default.
  std::vector<std::string> Wrapper;

  // A file the script dumped.
  nlohmann::ordered_json ReadJson(const std::string& file) const {
    return nlohmann::ordered_json::parse(std::ifstream(dir / file));
  }

  std::filesystem::path Folder() const { return dir; }
  std::filesystem::path DataDir() const { return dir / "data"; }
  std::filesystem::path StoreFile() const { return DataDir() / "prefs.sqlite"; }

  // Every key and value of the preference store, read as another program would.
  std::map<std::string, std::string> Store() const {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(StoreFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* select = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) == SQLITE_OK)
        while (sqlite3_step(select) == SQLITE_ROW) values[Column(select, 0)] = Column(select, 1);
      sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return values;
  }

  // Changes the store between runs, as a tampering player or a broken disk might.
  void SetStored(const std::string& key, const std::string& value) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* upsert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &upsert, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(upsert), SQLITE_DONE);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }

 private:
  // The child's exit code; 128 + the signal when it was killed. No shell is involved.
  int Execute(const std::vector<std::string>& args,
              const std::vector<std::pair<std::string, std::string>>& environment = {}) const {
    int child = engine::ChildProcess::Start({args, dir, dir / "stderr.txt", environment});
    return engine::ChildProcess::ExitCode(engine::ChildProcess::Wait(child).Status);
  }

  static std::string Column(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
  }
  static std::string ReadText(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }

  engine::TemporaryFolder folder{"towline-scenario"};
  std::filesystem::path dir;
};

}  // namespace scenarios
