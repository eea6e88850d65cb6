#include "engine/platform/web/BrowserAudio.h"

#include <emscripten.h>

namespace engine {

void BrowserAudio::StartOnFirstGesture() {
  // Only these events let a page start sound: a touch counts at its end, not at touchstart,
  // where SDL's own attempt is refused, and the window library takes the touches from the page
  // so no mouse events follow them. Caught on the way down, before any handler of the canvas.
  EM_ASM({
    var events = "pointerup touchend mousedown keydown".split(" ");
    var stop = function() {
      events.forEach(function(name) { document.removeEventListener(name, resume, true); });
    };
    var resume = function() {
      var context = Module.SDL2 && Module.SDL2.audioContext;
      if (!context || context.state !== "suspended") return stop();
      context.resume().then(function() {
        if (context.state === "running") stop();
      });
    };
    events.forEach(function(name) { document.addEventListener(name, resume, true); });
  });
}

}  // namespace engine
