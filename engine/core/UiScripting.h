// How scenario scripts reach the interface: the UI toolkit installs these. Without them a
// script's click or type finds no such object.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct UiScripting {
  // Each returns an empty string on success, or the reason it failed.
  using Click = std::function<std::string(const std::string& path)>;
  using Type = std::function<std::string(const std::string& path, const std::string& text)>;

  static Click& ClickHandler();
  static Type& TypeHandler();
};

}  // namespace engine
