/*
 * Turns the argument list into RunOptions, or into a message about the first argument it cannot
 * accept. Parse starts from the defaults and walks the arguments once: plain flags are set
 * directly, and options with a value go through a table of setters that store the value and report
 * whether it is valid. Since a refusal returns the message alone, setters may store before they
 * check.
 */
#include "engine/runner/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace engine {

namespace {

// A frame shorter than this would make every timeout of a script practically endless.
constexpr double MIN_FRAME_SECONDS = 0.0001;
constexpr double MAX_FRAME_SECONDS = 1.0;

// The whole text must be the number: "12x", "", " 12" and "+12" fail, as does a value too large
// for T. A minus sign is accepted only for signed types.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// no number. `out` is written only on success.
bool ParseSize(const std::string& text, glm::ivec2& out) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  out = {w, h};
  return true;
}

}  // namespace

std::filesystem::path CommandLine::DefaultDataDir() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored: it would put the
  // store wherever the game happened to be started.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "towline";
  // An empty HOME counts as unset; otherwise the path would be relative to the working directory.
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/towline";
  return std::filesystem::current_path() / "towline-data";
}

// Written by hand, so an option added to Parse must be added here too.
std::string CommandLine::Usage() {
  return "usage: towline [--headless] [--data-dir DIR] [--seed N] [--dt SECONDS] [--frames N]\n"
         "               [--script FILE] [--dump-state FILE] [--screenshot FILE] [--size WxH]\n"
         "               [--pipeline standard|matcap] [--bot] [--log FILE] [--fullscreen]\n"
         "               [--developer] [--audio-out FILE] [--scores URL] [--version] [--help]\n";
}

std::variant<RunOptions, std::string> CommandLine::Parse(const std::vector<std::string>& args) {
  RunOptions o;
  o.dataDir = DefaultDataDir();
  using Setter = std::function<bool(const std::string&)>;
  // The setters capture `o` by reference, so the table must not outlive this call.
  const std::map<std::string, Setter> valued = {
      {"--data-dir", [&](auto& v) { o.dataDir = v; return !v.empty(); }},
      {"--seed", [&](auto& v) { uint64_t s; return ParseNumber(v, s) && (o.seed = s, true); }},
      {"--dt", [&](auto& v) {
         try {
           size_t used = 0;
           // stod throws on text that is no number or out of range, and stops quietly at trailing
           // characters, which `used` catches: "0.5s" uses 3 of 4. "nan" parses but fails both
           // range comparisons.
           double dt = std::stod(v, &used);
           o.frameSeconds = dt;
           return used == v.size() && dt >= MIN_FRAME_SECONDS && dt <= MAX_FRAME_SECONDS;
         } catch (...) {
           return false;
         }
       }},
      {"--frames", [&](auto& v) { long n; return ParseNumber(v, n) && n >= 0 && (o.frames = n, true); }},
      {"--script", [&](auto& v) { o.script = v; return !v.empty(); }},
      {"--dump-state", [&](auto& v) { o.dumpState = v; return !v.empty(); }},
      {"--screenshot", [&](auto& v) { o.screenshot = v; return !v.empty(); }},
      {"--size", [&](auto& v) { return ParseSize(v, o.size); }},
      {"--pipeline", [&](auto& v) { o.pipeline = v; return v == "standard" || v == "matcap"; }},
      {"--log", [&](auto& v) { o.logFile = v; return !v.empty(); }},
      {"--scores", [&](auto& v) { o.scores = v; return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0; }},
      {"--audio-out", [&](auto& v) { o.audioOut = v; return !v.empty(); }},
  };
  // A repeated option overwrites the earlier value, so the last one wins.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--developer") {
      o.developer = true;
    } else if (a == "--help") {
      // Parsing goes on after --help and --version, so a bad argument behind them is still
      // refused.
      o.showHelp = true;
    } else if (a == "--version") {
      o.showVersion = true;
    } else if (auto it = valued.find(a); it != valued.end()) {
      if (i + 1 >= args.size()) return a + " needs a value";
      // The next argument is taken as the value even if it looks like an option: "--log --bot"
      // logs to a file named "--bot" and leaves the bot off.
      const std::string& value = args[++i];
      if (!it->second(value)) return "bad value for " + a + ": '" + value + "'";
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  return o;
}

}  // namespace engine
