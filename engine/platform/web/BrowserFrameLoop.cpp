#include "engine/platform/web/BrowserFrameLoop.h"

#include <emscripten.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/web/BrowserPage.h"
#include "engine/runner/Runner.h"
#include "engine/store/PreferenceStore.h"

namespace engine {

namespace {

// Milliseconds of frames a headless callback runs before the page gets its turn again.
constexpr double HEADLESS_SLICE_MS = 12.0;

}  // namespace

int BrowserFrameLoop::Start(std::unique_ptr<Runner> runner, bool windowed) {
  if (!runner->Start()) {
    BrowserPage::ScriptEnded(runner->ExitCode());
    return runner->ExitCode();
  }
  if (auto problem = BrowserPage::StorageProblem(); !problem.empty())
    Log::Warning("Player data stays in memory, progress will not be kept: " + problem);
  auto* loop = new BrowserFrameLoop(std::move(runner), windowed);
  // A hidden tab gets no frames, so the pause (and the save it brings) happens in the event.
  BrowserPage::WatchVisibility([loop](bool hidden) { loop->SetHidden(hidden); });
  emscripten_set_main_loop_arg(Tick, loop, 0, false);
  // A headless run has no display to wait for: its callbacks follow each other at once.
  if (!windowed) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  return 0;
}

BrowserFrameLoop::BrowserFrameLoop(std::unique_ptr<Runner> runner, bool windowed)
    : runner(std::move(runner)), windowed(windowed) {}

// The window's focus loss pauses too; a tab hidden while unfocused notifies once more, which
// the game's pause handling takes as the same state.
void BrowserFrameLoop::SetHidden(bool value) {
  if (hidden == value) return;
  hidden = value;
  Engine::Get().NotifyPause(value);
  SyncSaves();
}

void BrowserFrameLoop::Tick(void* arg) {
  auto* loop = static_cast<BrowserFrameLoop*>(arg);
  bool goesOn = loop->RunFrames();
  loop->SyncSaves();
  if (!loop->firstFrameShown && loop->windowed) {
    loop->firstFrameShown = true;
    BrowserPage::FirstFrameDrawn();
  }
  if (!goesOn) loop->End();
}

bool BrowserFrameLoop::RunFrames() {
  if (windowed) return runner->Frame();
  double start = emscripten_get_now();
  while (emscripten_get_now() - start < HEADLESS_SLICE_MS)
    if (!runner->Frame()) return false;
  return true;
}

// After every frame that wrote to the store, and in the visibility events.
void BrowserFrameLoop::SyncSaves() {
  unsigned long writes = Engine::Get().GetPreferences().Writes();
  if (writes == savedWrites) return;
  savedWrites = writes;
  BrowserPage::PersistData();
}

void BrowserFrameLoop::End() {
  emscripten_cancel_main_loop();
  int exitCode = runner->Finish();
  SyncSaves();
  BrowserPage::WatchVisibility(nullptr);
  BrowserPage::ScriptEnded(exitCode);
  runner.reset();
  delete this;
}

}  // namespace engine
