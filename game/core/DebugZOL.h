// The game's log facade: diagnostic lines of the game go through it and are written only
// while IsDebug is on, except LogForce, which always writes. LogError writes at information
// level; its lines are told apart by the "[ERROR LOG] " prefix.
#pragma once

#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

class DebugZOL {
 public:
  static constexpr const char* ERROR_PREFIX = "[ERROR LOG] ";

  // Off at start-up; nothing in the game turns it on.
  static inline bool IsDebug = false;

  // `message` is written in its text form: a string as it is, a scene object or component
  // by its name, anything else as it streams. `context` is the object the line is about.
  template <class Message>
  static void Log(const Message& message, const engine::Object* context = nullptr) {
    if (IsDebug) engine::Log::Info(TextOf(message), context);
  }
  static void LogWarning(std::string_view message, const engine::Object* context = nullptr) {
    if (IsDebug) engine::Log::Warning(message, context);
  }
  static void LogError(std::string_view message, const engine::Object* context = nullptr) {
    if (IsDebug) engine::Log::Info(ERROR_PREFIX + std::string(message), context);
  }
  template <class Message>
  static void LogForce(const Message& message, const engine::Object* context = nullptr) {
    engine::Log::Info(TextOf(message), context);
  }

 private:
  template <class Message>
  static std::string TextOf(const Message& message) {
    if constexpr (std::is_convertible_v<const Message&, std::string_view>) {
      return std::string(std::string_view(message));
    } else if constexpr (std::derived_from<Message, engine::Object>) {
      return message.DescribeForLog();
    } else {
      std::ostringstream text;
      text << std::boolalpha << message;
      return text.str();
    }
  }
};

}  // namespace game
