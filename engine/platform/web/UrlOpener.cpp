/*
 * Checks a URL, logs the outcome and asks the browser for a new tab.
 */
#include "engine/platform/web/UrlOpener.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/WebAddress.h"

namespace engine {

bool UrlOpener::Open(const std::string& url) {
  if (auto refusal = WebAddress::Refusal(url); !refusal.empty()) {
    // Escaped because a refused URL may hold characters that would garble the log.
    Log::Warning("refusing to open the URL \"" + Printable::Escape(url) + "\": " + refusal);
    return false;
  }
  Log::Info("opening " + url);
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
  return true;
}

}  // namespace engine
