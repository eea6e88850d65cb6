// What scenario scripts do to the interface: `click PATH` on a button, `type PATH TEXT` into
// an input field, and the state dump's "texts" section. PATH names an object by the end of
// its path, at a "/" boundary.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class UiScriptCommands {
 public:
  // Puts these behind UiScripting and StateDump's texts; Uninstall takes them back.
  static void Install();
  static void Uninstall();

  // Clicks the one active, interactable button at PATH; else says why not.
  static std::string Click(const std::string& path);
  // Focuses the one active, interactable input field at PATH, types TEXT over its text and
  // ends the edit; else says why not.
  static std::string Type(const std::string& path, const std::string& text);
  // Every text label and input field of every loaded scene: [{"path", "text"}], in the
  // order of the dump's objects.
  static nlohmann::ordered_json Texts();
};

}  // namespace engine
