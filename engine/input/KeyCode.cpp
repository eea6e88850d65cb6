/*
 * Converts key names to codes and back. Letters, digits and function keys are worked out by their
 * distance from the first code of their range, so those ranges in KeyCode must stay contiguous and
 * in order. Other keys go through one table that both directions search.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace engine {

namespace {

struct NamedKey {
  const char* name;
  KeyCode key;
};

// KeyName returns the first row that has the key, so "Return" must stand before "Enter" to remain
// the name given back.
constexpr NamedKey SPECIAL[] = {
    {"Space", KeyCode::Space},           {"Return", KeyCode::Return},
    {"Enter", KeyCode::Return},          {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},
    {"Delete", KeyCode::Delete},         {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow}, {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},   {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift}, {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
};

}  // namespace

std::optional<KeyCode> KeyFromName(const std::string& name) {
  // Letters are accepted in either case; longer names must match exactly.
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  // A lone "F" was taken as a letter above. Longer names that begin with F end here, so a table
  // entry beginning with F would not be found.
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return std::nullopt;
      n = n * 10 + (name[i] - '0');
      if (n > 12) return std::nullopt;  // before a long run of digits could overflow
    }
    // "F12" reads as 1, then 12, and lands 11 codes after F1; "F0" is refused.
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    return std::nullopt;
  }
  for (auto& k : SPECIAL)
    if (name == k.name) return k.key;
  return std::nullopt;
}

std::string KeyName(KeyCode key) {
  int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, char('A' + k - int(KeyCode::A)));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return std::string(1, char('0' + k - int(KeyCode::Alpha0)));
  if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(k - int(KeyCode::F1) + 1);
  for (auto& s : SPECIAL)
    if (s.key == key) return s.name;
  // This is not a name that KeyFromName accepts.
  return "None";
}

}  // namespace engine
