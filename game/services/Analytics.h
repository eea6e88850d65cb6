// Analytics events as lines of the game's log; nothing is sent anywhere. Events with a
// parameter go through DebugZOL::Log and so are written only while its switch is on; funnel
// steps and the one-argument event go through DebugZOL::LogForce and are always written.
// As a behaviour it counts the player's retention and records the initialisation funnel
// step each time its object is enabled.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/Singletone.h"

namespace game {

class Analytics : public Singletone<Analytics> {
 public:
  static constexpr const char* PREFIX = "[Analytics Log] -> ";
  static constexpr const char* FUNNEL_PREFIX = "Funnel_";
  static constexpr const char* ERROR_PREFIX = "[ANALYTICS Error] ";
  static constexpr const char* RETENTION_EVENT = "Retention_Android";
  static constexpr const char* INIT_FUNNEL = "Init";

  // "[Analytics Log] -> [name=N] [parameterName=P] [parameterValue=V]"; an empty value ends
  // the line with "[parameterValue=]".
  static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
  // The same line with the value in decimal.
  static void LogEvent(std::string_view name, std::string_view parameterName, int32_t parameterValue);
  // "[Analytics Log] -> [name=N] [parameterName=P]".
  static void LogEvent(std::string_view name, std::string_view parameterName);
  // The funnel line shape without the "Funnel_" prefix; always written.
  static void LogEvent(std::string_view name);
  // "[Analytics Log] -> LogFunnel [name=Funnel_N]"; always written.
  static void LogFunnel(std::string_view name);
  // Whether the device reports any network reachability.
  static bool CanSendData();
  // There is no analytics back end to start.
  static void StartAnalytics() {}
  static void StartSession() {}

  void OnEnable() override;

 private:
  // The retention event, the counter and the one-time funnel step.
  static void RecordEnable();
};

}  // namespace game
