// The application as game code sees it: quitting, its data folder, opening an external
// page, network reachability and the device identifier. Pause and quit notifications
// arrive as the behaviour hooks OnApplicationPause and OnApplicationQuit.
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/Reachability.h"

namespace engine {

class Application {
 public:
  // Ends the run after the current frame; the quit notification follows.
  static void Quit();
  static std::filesystem::path PersistentDataPath();
  // http and https only, opened without a shell; anything else is refused with a log line.
  static bool OpenURL(const std::string& url);
  // Read from the network interfaces (in a browser, from what it reports); nothing is sent.
  static Reachability InternetReachability();
  // Stable per machine and user (in a browser, per profile while its storage is kept).
  static std::string DeviceUniqueIdentifier();
  // The developer tools (test buttons, keys that change progress or position) are live.
  static bool IsDeveloperMode();
};

}  // namespace engine
