// Opens web pages in the user's browser, and nothing else.
#pragma once

#include <string>

namespace engine {

class UrlOpener {
 public:
  // Hands an http or https URL with a host, in printable ASCII, to the launcher; anything else
  // is refused with a warning. True once the launcher has started; it runs on detached, with
  // the URL as its only argument and no shell in between.
  static bool Open(const std::string& url);
  // The launcher program, searched in PATH unless it contains a '/'; "xdg-open" by default.
  static void SetLauncher(std::string program);
};

}  // namespace engine
