// Opens web pages in a new tab of the browser the game runs in, and nothing else.
#pragma once

#include <string>

namespace engine {

class UrlOpener {
 public:
  // An http or https URL with a host, in printable ASCII, opens in a new tab with no way back
  // to the game's page; anything else is refused with a warning. True once asked of the browser
  // (a blocked pop-up still counts: the browser shows its own notice then).
  static bool Open(const std::string& url);
};

}  // namespace engine
