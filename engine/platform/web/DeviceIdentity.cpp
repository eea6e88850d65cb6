/*
 * Reads the stored identifier, makes and stores a new one when it is missing or malformed, and
 * copies it from JavaScript into a C++ string.
 */
#include "engine/platform/web/DeviceIdentity.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine {

std::string DeviceIdentity::UniqueIdentifier() {
  char* identifier = reinterpret_cast<char*>(EM_ASM_INT({
    var key = 'towline.deviceIdentifier';
    var id = null;
    try {
      // Reading can throw when the browser blocks storage.
      id = window.localStorage.getItem(key);
    } catch (e) {
      id = null;
    }
    if (!/^[0-9a-f]{32}$/.test(id || '')) {
      var bytes = crypto.getRandomValues(new Uint8Array(16));
      // Adding 256 keeps the leading zero: 10 becomes 266, "10a", then "0a".
      id = Array.prototype.map.call(bytes, function(b) { return (b + 256).toString(16).slice(1); }).join('');
      try {
        window.localStorage.setItem(key, id);
      } catch (e) {
        // Refused storage: this visit keeps its own identifier.
      }
    }
    var copy = _malloc(33);
    stringToUTF8(id, copy, 33);
    return copy;
  }));
  std::string text(identifier);
  std::free(identifier);
  return text;
}

}  // namespace engine
