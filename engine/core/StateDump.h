// The state of a run as JSON, for scenario tests: frame and time, scenes, every object with
// its active flag, and sections the game and the interface add (texts, progress, level),
// then every log line.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

class StateDump {
 public:
  using Section = std::function<nlohmann::ordered_json()>;

  // "texts" is written right after "objects" (empty when nothing provides it); other
  // sections follow in the order they were added, then "log".
  static void SetTexts(Section texts);
  static void AddSection(const std::string& name, Section section);
  static void ClearSections();

  static nlohmann::ordered_json Capture();
  // Empty on success, else the reason.
  static std::string Write(const std::filesystem::path& file);

  // True when the full path is PATH or ends with "/PATH".
  static bool PathMatches(const std::string& fullPath, const std::string& path);
  // The same for the object's full path, made only when its name can end PATH.
  static bool PathMatches(const GameObject& object, const std::string& path);
};

}  // namespace engine
