// Autopilot runs of the real executable, in parallel, and what their state dumps tell.
#include "tools/level_validator/BotTrial.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/ChildProcess.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Progress.h"
#include "game/core/XML.h"
#include "game/ui/Menu.h"

namespace game {

namespace {

// The name the progress holder stores the game record under.
constexpr const char* GAME_RECORD = "_game";
constexpr const char* SCRIPT = "trial.script";
constexpr const char* DUMP = "end.json";
constexpr const char* DATA = "data";
constexpr const char* ERRORS = "stderr.txt";

bool AnyLine(const nlohmann::json& log, const std::string& a, const std::string& b = "") {
  for (const auto& line : log) {
    const std::string& text = line.get_ref<const std::string&>();
    if (text.find(a) != std::string::npos && (b.empty() || text.find(b) != std::string::npos)) return true;
  }
  return false;
}

}  // namespace

BotTrial::BotTrial(const std::filesystem::path& towline, const Setup& setup)
    : towline(towline), setup(setup), folder(scratch.Path()) {
  WriteProgress();
  WriteScript();
}

std::vector<BotTrial::Result> BotTrial::RunAll(const std::filesystem::path& towline, const std::vector<Setup>& setups,
                                               int jobs) {
  std::vector<Result> results(setups.size());
  std::vector<std::unique_ptr<BotTrial>> trials(setups.size());
  std::map<pid_t, size_t> running;
  size_t next = 0;
  while (next < setups.size() || !running.empty()) {
    while (next < setups.size() && static_cast<int>(running.size()) < std::max(1, jobs)) {
      int child = -1;
      try {
        trials[next] = std::make_unique<BotTrial>(towline, setups[next]);
        child = trials[next]->Start();
      } catch (const std::exception& error) {
        results[next].Problem = std::string("the run could not be prepared: ") + error.what();
        ++next;
        continue;
      }
      if (child < 0)
        results[next].Problem = "the game could not be started";
      else
        running[child] = next;
      ++next;
    }
    if (running.empty()) continue;
    int status = 0;
    pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) {
      if (errno == EINTR) continue;
      break;
    }
    auto found = running.find(done);
    if (found == running.end()) continue;
    results[found->second] = trials[found->second]->Read(status);
    trials[found->second].reset();
    running.erase(found);
  }
  return results;
}

void BotTrial::WriteProgress() const {
  Progress::Game game;
  game.IsSetup = true;
  game.CurrentLevel = setup.Pattern;
  game.CurrentCar = setup.Car;
  game.CurrentTrailer = setup.Trailer;
  for (int i = 0; i < Menu::CARS; ++i) game.Cars.Add(true);
  for (int i = 0; i < Menu::TRAILERS; ++i) game.Trailers.Add(true);
  engine::PreferenceStore store(folder / DATA / "prefs.sqlite");
  store.SetString(Progress::KeyOf<Progress::Game>(GAME_RECORD), XML::Serialize(game));
  store.Flush();
}

void BotTrial::WriteScript() const {
  std::ofstream(folder / SCRIPT) << "until log Level End timeout " << setup.Seconds << "\n";
}

int BotTrial::Start() {
  std::vector<std::string> args{towline.string(),
                                "--headless",
                                "--bot",
                                "--seed",
                                "1",
                                "--data-dir",
                                (folder / DATA).string(),
                                "--script",
                                (folder / SCRIPT).string(),
                                "--dump-state",
                                (folder / DUMP).string()};
  return engine::ChildProcess::Start({args, folder, folder / ERRORS, {}});
}

BotTrial::Result BotTrial::Read(int exitStatus) const {
  Result result;
  if (!WIFEXITED(exitStatus)) {
    result.Problem = "the game was killed by signal " + std::to_string(WTERMSIG(exitStatus));
    return result;
  }
  int code = WEXITSTATUS(exitStatus);
  nlohmann::json dump;
  try {
    dump = nlohmann::json::parse(std::ifstream(folder / DUMP));
  } catch (const nlohmann::json::exception&) {
    result.Problem = "the game (exit code " + std::to_string(code) + ") left no readable state";
    return result;
  }
  const auto& level = dump["level"];
  const auto& cargo = dump["cargo"];
  const auto& log = dump["log"];
  if (level.is_object()) result.TimeLeft = level.value("LevelTimer", 0.0f);
  if (cargo.is_object()) {
    result.Carried = cargo.value("Carried", 0);
    result.Loaded = cargo.value("Loaded", 0);
  }
  if (AnyLine(log, "Level Death"))
    result.Problem = "the bot crashed into an obstacle";
  else if (AnyLine(log, "Autopilot clicks", "PanelOutOfTime"))
    result.Problem = "the bot ran out of time";
  else if (AnyLine(log, "Autopilot clicks", "ButtonRestart") || AnyLine(log, "Autopilot clicks", "ButtonContinue"))
    result.Problem = "the bot needed a continue or a restart";
  else if (code != 0)
    result.Problem = "the bot did not reach the level end within " + std::to_string(setup.Seconds) + " s (exit code " +
                     std::to_string(code) + ")";
  else if (result.TimeLeft <= 0.0f)
    result.Problem = "the bot reached the end after the time limit";
  else if (result.Carried < 1)
    result.Problem = "the bot lost all its cargo";
  result.Completed = result.Problem.empty();
  return result;
}

}  // namespace game
