// What may be opened as a web page: an http or https URL with a host, in printable ASCII. Every
// platform's URL opener asks this first, so a link opens the same way on each or on none.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class WebAddress {
 public:
  // Empty when the URL may be opened, else the reason it may not.
  static std::string Refusal(std::string_view url);
};

}  // namespace engine
