// What the services ask the device about its network. The source can be replaced, so that
// the paths with and without connectivity run on any machine.
#pragma once

#include <functional>

#include "engine/platform/Application.h"

namespace game {

class DeviceReachability {
 public:
  // The platform's reading of the network interfaces unless replaced.
  static inline std::function<engine::Reachability()> Source = &engine::Application::InternetReachability;

  // Any kind of reachability counts.
  static bool IsReachable() { return Source() != engine::Reachability::NotReachable; }
};

}  // namespace game
