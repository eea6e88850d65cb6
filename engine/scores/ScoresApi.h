// The scores server's HTTP interface as both ends speak it: version 1 of the paths, the
// fields of the JSON bodies and the limits of their values. Header-only, shared by the game's
// exchange and the server.
//
//   GET  /v1/health                    {"status": "ok", "storage": "sqlite"}
//   POST /v1/devices                   {"device"} -> 201 {"device", "token"}; 409 when known
//   PUT  /v1/devices/DEVICE/score      {"score", "name"?} with "Authorization: Bearer TOKEN"
//                                      -> the device's record
//   GET  /v1/devices/DEVICE            the device's record: {"device", "name", "score", "place"}
//   GET  /v1/devices/DEVICE/name       {"device", "name"}
//   GET  /v1/top                       {"players": N, "top": [record, ...]} best first
//   errors                             {"error": CODE, "message": TEXT} with the HTTP status
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace engine {

class ScoresApi {
 public:
  static constexpr const char* HEALTH = "/v1/health";
  static constexpr const char* DEVICES = "/v1/devices";
  static constexpr const char* TOP = "/v1/top";
  // Records in the top list.
  static constexpr int TOP_COUNT = 50;
  // The highest score a server takes; a level far beyond any player's reach.
  static constexpr long long MAX_SCORE = 1'000'000;
  static constexpr size_t MAX_DEVICE_LENGTH = 64;

  static std::string DevicePath(const std::string& device) { return std::string(DEVICES) + "/" + device; }
  static std::string ScorePath(const std::string& device) { return DevicePath(device) + "/score"; }
  static std::string NamePath(const std::string& device) { return DevicePath(device) + "/name"; }

  // Letters, digits, '-' and '_', so an identifier goes into a path as it stands.
  static bool IsDeviceId(std::string_view device) {
    if (device.empty() || device.size() > MAX_DEVICE_LENGTH) return false;
    for (char c : device)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
  }
};

}  // namespace engine
