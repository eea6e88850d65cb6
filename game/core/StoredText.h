// The text of a stored record as the preference store holds it: the key it lives under, the
// renaming replacements applied before it is read, and setting aside a text that cannot be
// read so that nothing the player had is lost.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {
class PreferenceStore;
}

namespace game {

class StoredText {
 public:
  static constexpr const char* ASIDE_SUFFIX = "+Unreadable";

  // The type's full name in the store's form: enclosing classes and the class joined by "+"
  // ("Progress+Settings"). Namespaces, lower case by our naming rules, are no part of it.
  static std::string TypeKeyName(const std::type_info& type);
  // The stored text with the fields renamed since it was written: "Health" becomes
  // "Muscles", then "Food" becomes "Diet", each replacement announced in the log.
  static std::string Replaced(std::string text);
  // Stores `text` under the first free key of `key` + ASIDE_SUFFIX, then with 2, 3, ...
  // appended, so that an earlier unreadable text is never overwritten. The key used, or
  // empty when the store could not take it.
  static std::string SetAside(engine::PreferenceStore& store, const std::string& key, const std::string& text);
};

}  // namespace game
