// Event lines, and the retention count and initialisation funnel step of each enable.
#include "game/services/Analytics.h"

#include <exception>
#include <string>

#include "engine/core/Hierarchy.h"
#include "game/core/DebugZOL.h"
#include "game/core/Progress.h"
#include "game/core/StaticUtilities.h"
#include "game/services/DeviceReachability.h"

namespace game {

namespace {

std::string Field(std::string_view label, std::string_view value) {
  return "[" + std::string(label) + "=" + std::string(value) + "]";
}

}  // namespace

// Both text parameters are wrapped by Field, so an event "A" with "B" and "C" ends in "[name=A]
// [parameterName=B] [parameterValue=C]".
void Analytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
  DebugZOL::Log(PREFIX + Field("name", name) + " " + Field("parameterName", parameterName) + " " +
                Field("parameterValue", parameterValue));
}

// The decimal text is a temporary that lives until the inner call returns, so the view passed on
// stays valid.
void Analytics::LogEvent(std::string_view name, std::string_view parameterName, int32_t parameterValue) {
  LogEvent(name, parameterName, std::to_string(parameterValue));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName) {
  DebugZOL::Log(PREFIX + Field("name", name) + " " + Field("parameterName", parameterName));
}

void Analytics::LogEvent(std::string_view name) { DebugZOL::LogForce(PREFIX + std::string("LogFunnel ") + Field("name", name)); }

// Goes to the one-argument overload, the one that writes through LogForce; another overload would
// tie funnel steps to the log switch.
void Analytics::LogFunnel(std::string_view name) { LogEvent(FUNNEL_PREFIX + std::string(name)); }

bool Analytics::CanSendData() { return DeviceReachability::IsReachable(); }

void Analytics::OnEnable() {
  engine::DontDestroyOnLoad(GetGameObject());
  // A standard exception from the recording ends here as a log line instead of leaving OnEnable;
  // whatever RecordEnable changed before the throw stays changed.
  try {
    RecordEnable();
  } catch (const std::exception& e) {
    // A C++ exception carries no stack trace, so the trace after the message is empty.
    DebugZOL::Log(ERROR_PREFIX + std::string(e.what()) + " ");
  }
}

void Analytics::RecordEnable() {
  Progress::Game& game = Progress::game();
  if (game.Retention == 1)
    LogEvent(RETENTION_EVENT, "First_time", "1");
  else
    LogEvent(RETENTION_EVENT, "Retention_count", std::to_string(game.Retention));
  // Raised after the event is logged, so the line shows the count before this enable: a stored 1
  // logs First_time and becomes 2, and the next enable logs Retention_count 2.
  game.Retention = StaticUtilities::SaturatingAdd(game.Retention, 1);
  if (game.IsAnalyticsInit) return;
  game.IsAnalyticsInit = true;
  if (CanSendData()) LogFunnel(INIT_FUNNEL);
}

}  // namespace game
