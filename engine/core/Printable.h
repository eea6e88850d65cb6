// Text from outside (a URL, a script line) made safe to show on one log or error line.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Printable {
 public:
  // Printable ASCII as it is; every other byte (control bytes, DEL, bytes above 0x7f) as \xNN,
  // so no terminal escape or line break from the text reaches the output.
  static std::string Escape(std::string_view text);
};

}  // namespace engine
