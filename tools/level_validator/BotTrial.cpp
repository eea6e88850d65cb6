// Autopilot runs of the real executable, in parallel, and what their state dumps tell.
#include "tools/level_validator/BotTrial.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/store/PreferenceStore.h"
#include "game/core/Progress.h"
#include "game/core/XML.h"
#include "game/ui/Menu.h"
#include "tests/support/ChildProcess.h"

namespace game {

namespace {

// The name the progress holder stores the game record under.
constexpr const char* GAME_RECORD = "_game";
// These four names live inside one trial's own folder: a script, a final dump, the data folder
// handed to the game and a file for its error output. Parallel runs can share the names because
// each trial has a folder to itself.
constexpr const char* SCRIPT = "trial.script";
constexpr const char* DUMP = "end.json";
constexpr const char* DATA = "data";
constexpr const char* ERRORS = "stderr.txt";
// Seconds between two looks at a plain player who holds all the way.
constexpr float HOLD_LOOK = 1.0f;
// Where a plain player presses, as a script position.
constexpr const char* PRESS_AT = "0.5 0.2";

// Both texts must occur in the same line, not just somewhere in the log; an empty `b` asks for `a`
// alone. A log that is null has no lines to walk and gives false, while an entry that is not a
// string makes get_ref throw.
bool AnyLine(const nlohmann::json& log, const std::string& a, const std::string& b = "") {
  for (const auto& line : log) {
    const std::string& text = line.get_ref<const std::string&>();
    if (text.find(a) != std::string::npos && (b.empty() || text.find(b) != std::string::npos)) return true;
  }
  return false;
}

// A missing file reads as empty input, which the parser rejects, so it ends up as false just like
// a damaged one. On failure `dump` keeps its earlier value, and ReadPlain relies on that to tell
// "no dump at all" from "no further dump".
bool ReadDump(const std::filesystem::path& file, nlohmann::json& dump) {
  try {
    dump = nlohmann::json::parse(std::ifstream(file));
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

// The timer and the cargo as the dump left them.
void ReadEnd(const nlohmann::json& dump, BotTrial::Result& result) {
  const auto& level = dump["level"];
  const auto& cargo = dump["cargo"];
  // A null level or cargo leaves the result's defaults in place. A missing LevelTimer counts as 0,
  // which JudgeEnd then treats as too late.
  if (level.is_object()) result.TimeLeft = level.value("LevelTimer", 0.0f);
  if (cargo.is_object()) {
    result.Carried = cargo.value("Carried", 0);
    result.Loaded = cargo.value("Loaded", 0);
  }
}

// What is still wrong with a run that reached the level end.
void JudgeEnd(BotTrial::Result& result) {
  // At most one problem is set, and time comes before cargo: a run with 0 seconds left and no
  // cargo is reported as late. Exactly 0 is already too late.
  if (result.TimeLeft <= 0.0f)
    result.Problem = "reached the end after the time limit";
  else if (result.Carried < 1)
    result.Problem = "lost all the cargo";
}

}  // namespace

// The class declares `scratch` before `folder`, so the temporary folder exists by the time its
// path is copied here. Swapping the two members would read a path that is not there yet.
BotTrial::BotTrial(const std::filesystem::path& towline, const Setup& setup)
    : towline(towline), setup(setup), folder(scratch.Path()) {
  WriteProgress();
  WriteScript();
}

std::vector<BotTrial::Result> BotTrial::RunAll(const std::filesystem::path& towline, const std::vector<Setup>& setups,
                                               int jobs) {
  // Results, trials and setups share one index, and `running` maps a process id back to it. Runs
  // may therefore finish in any order while the results keep the order of the setups.
  std::vector<Result> results(setups.size());
  std::vector<std::unique_ptr<BotTrial>> trials(setups.size());
  std::map<pid_t, size_t> running;
  size_t next = 0;
  while (next < setups.size() || !running.empty()) {
    // At least one run is allowed even when `jobs` is 0 or negative; otherwise nothing would start
    // and the outer loop would never end.
    while (next < setups.size() && static_cast<int>(running.size()) < std::max(1, jobs)) {
      int child = -1;
      // Making the folder or writing its files can throw. The failure becomes this setup's result,
      // and the remaining setups still run.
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
    // When no start in this round worked there is no child to wait for; the outer condition then
    // ends the loop.
    if (running.empty()) continue;
    int status = 0;
    // This collects any child of the process, whoever started it. A caller must not have other
    // children whose exit status it still needs, and an id not found in `running` is skipped
    // below.
    pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) {
      if (errno == EINTR) continue;
      break;
    }
    auto found = running.find(done);
    if (found == running.end()) continue;
    // The trial must be read before it is reset, because destroying it deletes the folder with its
    // dumps. Resetting it now, not at the end, keeps disk use to about the number of parallel
    // runs.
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
  // One true entry for each car and trailer of the menu, so the lists cover whichever index the
  // setup picks.
  for (int i = 0; i < Menu::CARS; ++i) game.Cars.Add(true);
  for (int i = 0; i < Menu::TRAILERS; ++i) game.Trailers.Add(true);
  engine::PreferenceStore store(folder / DATA / "prefs.sqlite");
  store.SetString(Progress::KeyOf<Progress::Game>(GAME_RECORD), XML::Serialize(game));
  // The game is another process and sees only what is on disk, so the record has to be written out
  // before Start.
  store.Flush();
}

void BotTrial::WriteScript() const {
  std::ofstream script(folder / SCRIPT);
  // The autopilot needs one waiting line, as its run ends by itself at the logged level end. A
  // plain run gets a fixed timetable instead.
  if (setup.Driver.Autopilot) {
    script << "until log Level End timeout " << setup.Seconds << "\n";
    return;
  }
  // Presses high on the screen, over the sky, where no panel keeps a button.
  script << "until active Canvas/RootMenu timeout 10\nframes 5\ntap 0.5 0.4\n";
  // A holding player gets a single press before the loop and no release, so its loop only waits
  // and dumps. Otherwise each round writes a full press and release.
  bool holds = setup.Driver.Off <= 0.0f;
  if (holds) script << "press " << PRESS_AT << "\n";
  for (int press = 0; press < Presses(); ++press) {
    if (holds)
      script << "seconds " << Period() << "\n";
    else
      script << "press " << PRESS_AT << "\nseconds " << setup.Driver.On << "\nrelease\nseconds " << setup.Driver.Off
             << "\n";
    // The name comes from PressDump, which ReadPlain uses as well, so writer and reader agree on
    // the files.
    script << "dump " << PressDump(press).string() << "\n";
  }
}

float BotTrial::Period() const {
  return setup.Driver.Off > 0.0f ? setup.Driver.On + setup.Driver.Off : HOLD_LOOK;
}

// Rounded up so the presses cover all of Seconds: 0.5 s on and 0.4 s off make a period of 0.9 s,
// and 60 s need 67 presses. Both WriteScript and ReadPlain count with this.
int BotTrial::Presses() const { return static_cast<int>(std::ceil(static_cast<float>(setup.Seconds) / Period())); }

std::filesystem::path BotTrial::PressDump(int press) const {
  return folder / ("press" + std::to_string(press) + ".json");
}

// The seed is fixed, so repeated runs of a setup start from the same one. The final dump is
// requested for both kinds of driver, though only ReadAutopilot reads it.
int BotTrial::Start() {
  std::vector<std::string> args{towline.string(), "--headless"};
  if (setup.Driver.Autopilot) args.push_back("--bot");
  args.insert(args.end(), {"--seed",
                                "1",
                                "--data-dir",
                                (folder / DATA).string(),
                                "--script",
                                (folder / SCRIPT).string(),
                                "--dump-state",
                                (folder / DUMP).string()});
  return engine::ChildProcess::Start({args, folder, folder / ERRORS, {}});
}

BotTrial::Result BotTrial::Read(int exitStatus) const {
  // `exitStatus` is the raw value from waitpid. The exit code is meaningful only after a normal
  // exit, so death by a signal is sorted out first.
  if (!WIFEXITED(exitStatus)) {
    Result result;
    result.Problem = "the game was killed by signal " + std::to_string(WTERMSIG(exitStatus));
    return result;
  }
  return setup.Driver.Autopilot ? ReadAutopilot(WEXITSTATUS(exitStatus)) : ReadPlain();
}

BotTrial::Result BotTrial::ReadAutopilot(int code) const {
  Result result;
  nlohmann::json dump;
  if (!ReadDump(folder / DUMP, dump)) {
    result.Problem = "the game (exit code " + std::to_string(code) + ") left no readable state";
    return result;
  }
  // Read before judging, since JudgeEnd works on these values; a failed run then still reports its
  // time and cargo.
  ReadEnd(dump, result);
  const auto& log = dump["log"];
  // The log is asked before the exit code, because a bot that restarted may still reach the end
  // and exit with 0, yet only the first attempt counts. Earlier branches win: a crash followed by
  // a restart is reported as the crash.
  if (AnyLine(log, "Level Death"))
    result.Problem = "the bot crashed into an obstacle";
  else if (AnyLine(log, "Autopilot clicks", "PanelOutOfTime"))
    result.Problem = "the bot ran out of time";
  else if (AnyLine(log, "Autopilot clicks", "ButtonRestart") || AnyLine(log, "Autopilot clicks", "ButtonContinue"))
    result.Problem = "the bot needed a continue or a restart";
  else if (code != 0)
    result.Problem = "the bot did not reach the level end within " + std::to_string(setup.Seconds) + " s (exit code " +
                     std::to_string(code) + ")";
  else
    JudgeEnd(result);
  result.Completed = result.Problem.empty();
  return result;
}

BotTrial::Result BotTrial::ReadPlain() const {
  Result result;
  nlohmann::json dump;
  bool over = false;
  for (int press = 0; press < Presses() && !over; ++press) {
    // The dumps are read in the order they were written, and the first unreadable one ends the
    // search.
    if (!ReadDump(PressDump(press), dump)) break;
    const auto& level = dump["level"];
    // Over means started and no longer active. A dump from before the start does not count, and
    // missing fields fall back to "not over".
    over = level.is_object() && level.value("IsGameStarted", false) && !level.value("IsGameActive", true);
  }
  if (!over) {
    // `dump` is still null only if the very first file could not be read; otherwise it holds the
    // last readable state.
    result.Problem = dump.is_null() ? "the game left no readable state" : "the player did not reach the level end";
    return result;
  }
  ReadEnd(dump, result);
  if (AnyLine(dump["log"], "Level Death"))
    result.Problem = "the player crashed into an obstacle";
  else if (!dump["level"].value("IsFinish", false))
    result.Problem = "the player ran out of time";
  else
    JudgeEnd(result);
  result.Completed = result.Problem.empty();
  return result;
}

}  // namespace game
