/*
 * Turns the command line into either a filled ServerOptions or one message about the first bad
 * argument. Parse takes off a leading "ban DEVICE", then reads the rest as pairs of flag and
 * value, each checked and stored by a setter from a table. Flags left out keep the struct's
 * defaults, and a repeated flag takes its last value.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace scores {

namespace {

// The whole text must be the number: "80x" stops at the x and fails, as do an empty text and a
// value out of range for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// HOST:PORT with a port from `lowest` to 65535.
bool ParseAddress(const std::string& text, std::string& host, int& port, int lowest) {
  // The last colon splits, so "::1:8080" gives host "::1" and port 8080. An empty host is refused.
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  return ParseNumber(text.substr(colon + 1), port) && port >= lowest && port <= 65535;
}

// One flag sets both values: a rate of 3 gives a burst of 6. 0 gives 0, no limit.
bool ParseRate(const std::string& text, double& rate, double& burst) {
  if (!ParseNumber(text, rate) || rate < 0) return false;
  burst = rate * 2;
  return true;
}

}  // namespace

std::string ServerOptions::Usage() {
  return "usage: towline-scores [--listen HOST:PORT] [--db FILE | --redis HOST:PORT] [--board NAME]\n"
         "                      [--threads N] [--level-seconds S] [--rate-address N] [--rate-device N]\n"
         "                      [--max-body BYTES] [--web DIR]\n"
         "       towline-scores ban DEVICE [--db FILE | --redis HOST:PORT] [--board NAME]\n";
}

std::variant<ServerOptions, std::string> ServerOptions::Parse(const std::vector<std::string>& args) {
  ServerOptions o;
  size_t first = 0;
  if (!args.empty() && args[0] == "ban") {
    // "ban --db FILE" is reported as lacking a device instead of banning "--db".
    if (args.size() < 2 || args[1].rfind("--", 0) == 0) return std::string("ban needs a device");
    o.Run = Command::Ban;
    o.BanDevice = args[1];
    first = 2;
  }
  using Setter = std::function<bool(const std::string&)>;
  // The setters write into `o` before the checks finish, but a false result discards it. Braces
  // are refused in a board name because they delimit a Redis hash tag.
  const std::map<std::string, Setter> valued = {
      {"--listen", [&](auto& v) { return ParseAddress(v, o.Server.Host, o.Server.Port, 0); }},
      {"--db", [&](auto& v) { o.Db = v; return !v.empty(); }},
      {"--redis", [&](auto& v) { return ParseAddress(v, o.RedisHost, o.RedisPort, 1); }},
      {"--board", [&](auto& v) { o.Board = v; return !v.empty() && v.find_first_of("{}") == std::string::npos; }},
      {"--threads", [&](auto& v) { return ParseNumber(v, o.Server.Threads) && o.Server.Threads >= 1 && o.Server.Threads <= 1024; }},
      {"--level-seconds", [&](auto& v) { return ParseNumber(v, o.LevelSeconds) && o.LevelSeconds >= 0; }},
      {"--rate-address", [&](auto& v) { return ParseRate(v, o.Server.AddressRate, o.Server.AddressBurst); }},
      {"--rate-device", [&](auto& v) { return ParseRate(v, o.Server.DeviceRate, o.Server.DeviceBurst); }},
      {"--max-body", [&](auto& v) { return ParseNumber(v, o.Server.MaxBodyBytes) && o.Server.MaxBodyBytes >= 64; }},
      {"--web", [&](auto& v) { o.Server.WebDir = v; return std::filesystem::is_directory(o.Server.WebDir); }},
  };
  for (size_t i = first; i < args.size(); ++i) {
    auto it = valued.find(args[i]);
    if (it == valued.end()) return "unknown argument '" + args[i] + "'";
    if (i + 1 >= args.size()) return args[i] + " needs a value";
    const std::string& value = args[++i];
    if (!it->second(value)) return "bad value for " + args[i - 1] + ": '" + value + "'";
  }
  return o;
}

}  // namespace scores
