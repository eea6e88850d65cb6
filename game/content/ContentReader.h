// Reads one node of a content document field by field; every refusal names the file, the
// field's full path and the reason, so a bad file can be fixed from the message alone.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace game {

class ContentReader {
 public:
  // The parsed file; a missing file or broken JSON is refused.
  static nlohmann::json ParseFile(const std::filesystem::path& file);

  ContentReader(const nlohmann::json& node, std::string file, std::string path = "");

  // The readers below refuse a missing field, except the forms with a fallback.
  bool Has(const std::string& field) const;
  ContentReader Object(const std::string& field) const;
  // The items of an array field; fewer than `minCount` is refused.
  std::vector<ContentReader> Items(const std::string& field, size_t minCount = 0) const;
  // An array field that may be left out: no items then.
  std::vector<ContentReader> OptionalItems(const std::string& field) const;

  std::string String(const std::string& field) const;
  bool Bool(const std::string& field) const;
  bool Bool(const std::string& field, bool fallback) const;
  // One of `names`, mapped to its value.
  template <class E>
  E Choice(const std::string& field, const std::map<std::string, E>& names) const {
    return names.at(ChoiceName(field, KeysOf(names)));
  }
  template <class E>
  E Choice(const std::string& field, const std::map<std::string, E>& names, E fallback) const {
    return Has(field) ? Choice(field, names) : fallback;
  }

  float Float(const std::string& field) const;
  // Within [min, max].
  float Float(const std::string& field, float min, float max) const;
  float Float(const std::string& field, float fallback, float min, float max) const;
  int Int(const std::string& field, int min, int max) const;
  int Int(const std::string& field, int fallback, int min, int max) const;

  glm::vec3 Vec3(const std::string& field) const;
  glm::vec3 Vec3(const std::string& field, glm::vec3 fallback) const;
  // Every component above zero.
  glm::vec3 Size(const std::string& field) const;
  // [x, y, z, w], normalised; a zero quaternion is refused.
  glm::quat Rotation(const std::string& field) const;
  // "#rrggbb", as 0..1 components.
  glm::vec3 Colour(const std::string& field) const;
  glm::vec3 Colour(const std::string& field, glm::vec3 fallback) const;
  // An array of [x, y, z] points; fewer than `minCount` is refused with `tooFew` as reason.
  std::vector<glm::vec3> Points(const std::string& field, size_t minCount, const std::string& tooFew) const;

  // Refuses the document at `field` of this node (the node itself when empty).
  [[noreturn]] void Fail(const std::string& field, const std::string& reason) const;

 private:
  const nlohmann::json& Required(const std::string& field) const;
  std::string FieldPath(const std::string& field) const;
  std::string ChoiceName(const std::string& field, const std::vector<std::string>& names) const;
  glm::vec3 ReadVec3(const nlohmann::json& node, const std::string& field) const;
  template <class M>
  static std::vector<std::string> KeysOf(const M& names) {
    std::vector<std::string> keys;
    for (auto& [key, value] : names) keys.push_back(key);
    return keys;
  }

  const nlohmann::json* node;
  std::string file;
  std::string path;
};

}  // namespace game
