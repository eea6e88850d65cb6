// The engine's side of the page around the game (app/web/page.js): what the game tells the
// page, the page's storage for the data folder, and the tab being hidden or shown.
#pragma once

#include <functional>
#include <string>

namespace engine {

class BrowserPage {
 public:
  // Hides the loading screen; the page also times the start from it.
  static void FirstFrameDrawn();
  // A scenario script ended with this exit code; the page's tests wait for it.
  static void ScriptEnded(int exitCode);
  // Starts copying the data folder to the browser's storage. The copy is asynchronous: a save
  // is kept across visits once it is done, so the page queues one more when a copy runs.
  static void PersistData();
  // Empty when the data folder lives in the browser's storage, else why it lives in memory.
  static std::string StorageProblem();
  // Calls `changed` (true when hidden) inside the page's visibilitychange and pagehide events,
  // while the page can still act: a hidden tab gets no more frames.
  static void WatchVisibility(std::function<void(bool hidden)> changed);
};

}  // namespace engine
