// The level validator: inspects every level pattern of the content, then lets the autopilot
// drive each one headless with every trailer and plain players (hold all the way, tap on a
// clock) drive it with the first trailer, and prints one line per pattern with the time left
// and the cargo kept on each run, followed by what is wrong. The autopilot must finish every
// pattern; the first patterns teach, so plain players must finish them as RAMP asks, and
// the later ones ask for anticipation, so holding all the way must fail there. Exit
// code 0 when every pattern passes, 1 when one does not, 2 on bad arguments or content.
//
//   level_validator --towline PATH [--car N] [--jobs N]
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/content/ContentError.h"
#include "game/content/ContentLibrary.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/level_validator/BotTrial.h"
#include "tools/level_validator/PatternChecker.h"

namespace {

// Real seconds a run may take beyond the pattern's own time: the start and menu screens.
constexpr int SPARE_SECONDS = 20;

struct PlainPlayer {
  const char* Name;
  game::BotTrial::Player Driver;
};

// A newcomer's ways of driving, blind to the road.
const PlainPlayer PLAIN_PLAYERS[] = {
    {"hold", {.Autopilot = false, .On = 1.0f, .Off = 0.0f}},
    {"tap 0.5/0.5", {.Autopilot = false, .On = 0.5f, .Off = 0.5f}},
    {"tap 0.3/0.6", {.Autopilot = false, .On = 0.3f, .Off = 0.6f}},
};
constexpr size_t PLAIN_COUNT = std::size(PLAIN_PLAYERS);

// What the first patterns ask of plain players: who must finish which pattern, with how many
// seconds left at least.
struct RampRule {
  int Pattern;
  size_t Player;  // index in PLAIN_PLAYERS
  float SecondsLeft;
};
const RampRule RAMP[] = {
    {0, 0, 10.0f},  // held all the way, the first pattern is done with time to spare
    {0, 1, 10.0f},  // and so it is by slow taps
    {1, 0, 0.0f},
    {2, 0, 0.0f},
};
// From this pattern on a driver has to see what comes and slow down for it: held all the
// way, the car must not get through. So that this does not hang on one moment of an
// obstacle's cycle, 03 to 06 open with a slow vehicle ahead in the lane that a held car
// catches whenever it comes.
constexpr int FIRST_ASKING = 3;
constexpr size_t HOLD = 0;  // the plain player who holds all the way

struct Options {
  std::filesystem::path towline;
  int car = 0;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i], value = argv[i + 1];
    try {
      if (flag == "--towline")
        options.towline = value;
      else if (flag == "--car")
        options.car = std::stoi(value);
      else if (flag == "--jobs")
        options.jobs = std::stoi(value);
      else
        return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  if (argc % 2 == 0 || options.towline.empty() || options.car < 0 || options.jobs <= 0) return false;
  options.towline = std::filesystem::absolute(options.towline);
  return true;
}

std::vector<std::vector<std::string>> CheckAll(const game::ContentLibrary& content) {
  engine::TemporaryFolder folder("towline-validator");
  engine::Engine engine(engine::EngineSettings{folder.Path()});
  std::vector<std::vector<std::string>> problems;
  for (size_t i = 0; i < content.Patterns().size(); ++i)
    problems.push_back(game::PatternChecker::Check(content.Patterns()[i], static_cast<int>(i)));
  return problems;
}

// What the ramp finds wrong with pattern `pattern`'s plain runs.
std::vector<std::string> RampProblems(int pattern, const game::BotTrial::Result* plain) {
  std::vector<std::string> found;
  for (const RampRule& rule : RAMP) {
    if (rule.Pattern != pattern) continue;
    const auto& result = plain[rule.Player];
    std::string who = std::string(PLAIN_PLAYERS[rule.Player].Name) + ": ";
    if (!result.Completed)
      found.push_back(who + result.Problem + "; a first pattern must be finished so");
    else if (result.TimeLeft < rule.SecondsLeft)
      found.push_back(who + "finished with " + std::to_string(result.TimeLeft) + " s left, below " +
                      std::to_string(rule.SecondsLeft) + " s");
  }
  if (pattern >= FIRST_ASKING && plain[HOLD].Completed)
    found.push_back(std::string(PLAIN_PLAYERS[HOLD].Name) + ": finished with " + std::to_string(plain[HOLD].TimeLeft) +
                    " s left; from pattern " + std::to_string(FIRST_ASKING) + " on a driver must slow down for what comes");
  return found;
}

std::string Cell(const game::BotTrial::Result& result) {
  char text[48];
  if (result.Completed)
    std::snprintf(text, sizeof text, "%5.1f s %d/%d", result.TimeLeft, result.Carried, result.Loaded);
  else
    std::snprintf(text, sizeof text, "  failed    ");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::cerr << "usage: level_validator --towline PATH [--car N] [--jobs N]\n";
    return 2;
  }
  engine::Log::SetStderrEnabled(false);
  std::string refused = game::ContentLibrary::Check();
  if (!refused.empty()) {
    std::cerr << "level_validator: " << refused << '\n';
    return 2;
  }
  const game::ContentLibrary& content = game::ContentLibrary::Get();
  const auto& patterns = content.Patterns();
  const auto& trailers = content.Catalogue().Trailers;
  if (options.car >= static_cast<int>(content.Catalogue().Cars.size())) {
    std::cerr << "level_validator: there is no car " << options.car << '\n';
    return 2;
  }
  std::vector<std::vector<std::string>> problems;
  try {
    problems = CheckAll(content);
  } catch (const std::runtime_error& error) {
    std::cerr << "level_validator: " << error.what() << '\n';
  }

  std::vector<game::BotTrial::Setup> setups;
  for (size_t p = 0; p < patterns.size(); ++p) {
    int seconds = patterns[p].Time + SPARE_SECONDS;
    for (size_t t = 0; t < trailers.size(); ++t)
      setups.push_back({.Driver = {}, .Pattern = static_cast<int>(p), .Car = options.car, .Trailer = static_cast<int>(t), .Seconds = seconds});
    for (const PlainPlayer& plain : PLAIN_PLAYERS)
      setups.push_back({.Driver = plain.Driver, .Pattern = static_cast<int>(p), .Car = options.car, .Trailer = 0, .Seconds = seconds});
  }
  auto results = game::BotTrial::RunAll(options.towline, setups, options.jobs);
  const size_t perPattern = trailers.size() + PLAIN_COUNT;

  std::printf("%-24s %-7s", "pattern", "checks");
  for (const auto& trailer : trailers) std::printf(" | %-18s", trailer.Name.c_str());
  for (const PlainPlayer& plain : PLAIN_PLAYERS) std::printf(" | %-18s", plain.Name);
  std::printf("\n(time left, cargo kept; car %s; the autopilot with each trailer, then plain players with %s)\n",
              content.Catalogue().Cars[options.car].Name.c_str(), trailers.front().Name.c_str());
  bool allPass = true;
  for (size_t p = 0; p < patterns.size(); ++p) {
    std::vector<std::string> found = problems.size() > p ? problems[p] : std::vector<std::string>{"not inspected"};
    std::string name = std::filesystem::path(patterns[p].File).stem().string();
    std::printf("%-24s %-7s", name.c_str(), found.empty() ? "ok" : "FAILED");
    const game::BotTrial::Result* row = &results[p * perPattern];
    for (size_t t = 0; t < trailers.size(); ++t) {
      std::printf(" | %-18s", Cell(row[t]).c_str());
      if (!row[t].Completed) found.push_back(trailers[t].Name + ": " + row[t].Problem);
    }
    for (size_t i = 0; i < PLAIN_COUNT; ++i) std::printf(" | %-18s", Cell(row[trailers.size() + i]).c_str());
    std::printf("\n");
    for (const auto& problem : RampProblems(static_cast<int>(p), row + trailers.size())) found.push_back(problem);
    for (const auto& problem : found) std::printf("    %s\n", problem.c_str());
    allPass = allPass && found.empty();
  }
  return allPass ? 0 : 1;
}
