// The frame loop in a browser: the page's frame callback (requestAnimationFrame, through
// emscripten_set_main_loop) runs one frame of the run and returns to the browser, which
// shows it. No frame blocks the page; no ASYNCIFY is needed.
#pragma once

#include <memory>

namespace engine {

class Runner;

class BrowserFrameLoop {
 public:
  // Starts the run and hands it to the browser; returns at once. An exit code when the run
  // cannot begin, else 0 (the run's own exit code goes to the page when it ends). `windowed`:
  // the run draws on the page's canvas (else it is headless).
  static int Start(std::unique_ptr<Runner> runner, bool windowed);

 private:
  BrowserFrameLoop(std::unique_ptr<Runner> runner, bool windowed);
  void SetHidden(bool hidden);
  static void Tick(void* loop);
  // One callback's frames: one in a window, several in a headless run, which has no display
  // to wait for and runs as fast as it can, as natively.
  bool RunFrames();
  void SyncSaves();
  void End();

  std::unique_ptr<Runner> runner;
  bool windowed;
  bool hidden = false;
  bool firstFrameShown = false;
  unsigned long savedWrites = 0;  // the store's write count at the last sync
};

}  // namespace engine
