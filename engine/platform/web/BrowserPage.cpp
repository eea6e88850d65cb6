#include "engine/platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"

namespace engine {

namespace {

std::function<void(bool)>& VisibilityListener() {
  static std::function<void(bool)> listener;
  return listener;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (auto& listener = VisibilityListener()) listener(event->hidden);
  return EM_FALSE;
}

}  // namespace

void BrowserPage::FirstFrameDrawn() {
  EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
}

void BrowserPage::ScriptEnded(int exitCode) {
  EM_ASM({ if (Module.onScriptEnd) Module.onScriptEnd($0); }, exitCode);
}

void BrowserPage::PersistData() {
  EM_ASM({ if (window.towlinePage) window.towlinePage.persist(); });
}

std::string BrowserPage::StorageProblem() {
  char* problem = reinterpret_cast<char*>(EM_ASM_INT({
    if (window.towlinePage && window.towlinePage.storagePersistent) return 0;
    var text = Module.storageProblem || "the page keeps no storage";
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  }));
  if (!problem) return {};
  std::string text(problem);
  free(problem);
  return text;
}

void BrowserPage::WatchVisibility(std::function<void(bool hidden)> changed) {
  VisibilityListener() = std::move(changed);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  // pagehide comes where visibilitychange may not (a page left for another, a closing tab on
  // some browsers); a second notice of the same state changes nothing for the listener.
  EM_ASM({
    window.addEventListener('pagehide', function() { Module._towline_page_hidden(); });
  });
}

}  // namespace engine

// The page's calls into the game.
extern "C" {

EMSCRIPTEN_KEEPALIVE void towline_page_hidden() {
  if (auto& listener = engine::VisibilityListener()) listener(true);
}

// The state as --dump-state writes it, for the browser tests; "null" once the run is over. The
// text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* towline_state_json() {
  static std::string text;
  text = engine::Engine::Exists() ? engine::StateDump::Capture().dump() : "null";
  return text.c_str();
}

}
