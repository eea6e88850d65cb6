// Store keys, renaming replacements and setting aside unreadable record texts.
#include "game/core/StoredText.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace game {

namespace {

// Builds store keys from C++ type names and looks after the record texts kept under them.
// ProgressBase forms a key through TypeKeyName, passes the text it finds through Replaced before
// parsing, and calls SetAside with the original text when parsing fails. Key parts that count as
// namespaces are empty, start in lower case, or start with "(" as in "(anonymous namespace)".
bool IsNamespace(const std::string& part) {
  return part.empty() || part.front() == '(' || std::islower(static_cast<unsigned char>(part.front()));
}

bool ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  bool found = false;
  // The search resumes behind the inserted text, so a replacement that contains `from` cannot loop
  // for ever.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    found = true;
  }
  return found;
}

void Rename(std::string& text, const std::string& from, const std::string& to) {
  if (text.find(from) == std::string::npos) return;
  engine::Log::Info("Replacing [" + from + "] with [" + to + "]");
  ReplaceAll(text, from, to);
}

}  // namespace

std::string StoredText::TypeKeyName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  std::string name;
  for (size_t start = 0; start <= full.size();) {
    size_t end = full.find("::", start);
    if (end == std::string::npos) end = full.size();
    std::string part = full.substr(start, end - start);
    // "game::Progress::Settings" loses "game" and yields "Progress+Settings"; changing this form
    // would orphan records already stored under the old keys.
    if (!IsNamespace(part)) name += (name.empty() ? "" : "+") + part;
    start = end + 2;
  }
  return name;
}

std::string StoredText::Replaced(std::string text) {
  Rename(text, "Health", "Muscles");
  Rename(text, "Food", "Diet");
  return text;
}

std::string StoredText::SetAside(engine::PreferenceStore& store, const std::string& key, const std::string& text) {
  std::string aside = key + ASIDE_SUFFIX;
  // With the plain suffix taken, the next candidate ends in "+Unreadable2", then "+Unreadable3".
  for (int n = 2; store.HasKey(aside); ++n) aside = key + ASIDE_SUFFIX + std::to_string(n);
  return store.SetString(aside, text) ? aside : std::string();
}

}  // namespace game
