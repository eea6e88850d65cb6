// The localisation tables, loaded once and looked up by key.
#include "game/core/StringExtensions.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/AssetFolder.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace game {

namespace {

using Table = std::map<std::string, std::string>;

// Holds the one loaded set of texts that lookups share. The first call of Localize or Language
// loads it from the default folder in the player's language, unless UseTables has already filled
// it; a later UseTables replaces the whole set. Localize searches the current table, then the
// English one, and falls back to the key. Because the reported keys live here too, a reload lets a
// missing key be logged again.
struct Tables {
  std::string language;
  Table current;
  Table english;
  std::set<std::string> missingReported;
};

constexpr size_t MAX_LANGUAGE_LENGTH = 16;
constexpr size_t MAX_TABLE_BYTES = 4 * 1024 * 1024;

std::filesystem::path DefaultFolder() { return engine::AssetFolder::Root() / "localization"; }

// The code becomes part of a file name, so separators and dots are refused, as are empty and
// overlong codes.
bool IsLanguageCode(const std::string& language) {
  if (language.empty() || language.size() > MAX_LANGUAGE_LENGTH) return false;
  for (unsigned char c : language)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

// The table of one language; empty, with a log line, when its file is missing or bad.
// Entries whose text is not a string are left out.
Table LoadTable(const std::filesystem::path& folder, const std::string& language) {
  auto file = folder / (language + ".json");
  std::string error;
  auto text = engine::FileReader::Read(file, MAX_TABLE_BYTES, error);
  if (!text) {
    engine::Log::Warning("No localisation table " + file.string() + " (it " + error + ")");
    return {};
  }
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // is tested next.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log::Error("The localisation table " + file.string() + " is not a JSON object of texts");
    return {};
  }
  Table table;
  for (auto& [key, text] : json.items()) {
    // An entry skipped here is absent from the table, so Localize goes on to the English text for
    // that key.
    if (text.is_string())
      table[key] = text.get<std::string>();
    else
      engine::Log::Error("The localisation table " + file.string() + " has no text for " + key);
  }
  return table;
}

Tables Load(const std::filesystem::path& folder, std::string language) {
  if (!IsLanguageCode(language)) {
    engine::Log::Warning("The language '" + language + "' is not a language code; English is used");
    language = StringExtensions::DEFAULT_LANGUAGE;
  }
  Tables tables{language, LoadTable(folder, language), {}, {}};
  // In English one file serves as both tables and is read only once.
  tables.english = language == StringExtensions::DEFAULT_LANGUAGE ? tables.current
                                                                  : LoadTable(folder, StringExtensions::DEFAULT_LANGUAGE);
  return tables;
}

// The optional stays empty until the first load, which lets Current tell "not loaded yet" from
// tables that loaded without entries.
std::optional<Tables>& Loaded() {
  static std::optional<Tables> tables;
  return tables;
}

Tables& Current() {
  auto& tables = Loaded();
  if (!tables) tables = Load(DefaultFolder(), StringExtensions::PlayerLanguage(DefaultFolder()));
  return *tables;
}

}  // namespace

std::string StringExtensions::Localize(const std::string& key) {
  Tables& tables = Current();
  if (auto it = tables.current.find(key); it != tables.current.end()) return it->second;
  if (auto it = tables.english.find(key); it != tables.english.end()) return it->second;
  // insert reports true only for a key not seen before, which limits the warning to one for each
  // key.
  if (tables.missingReported.insert(key).second)
    engine::Log::Warning("No text for '" + key + "' in the localisation tables");
  return key;
}

void StringExtensions::UseTables(const std::filesystem::path& folder, const std::string& language) {
  Loaded() = Load(folder, language);
}

// The reference points into the shared tables, so the text behind it changes with the next
// UseTables.
const std::string& StringExtensions::Language() { return Current().language; }

std::string StringExtensions::PlayerLanguage(const std::filesystem::path& folder) {
  const char* chosen = std::getenv(LANGUAGE_VARIABLE);
  // Returned unchecked, since Load validates it and falls back to English; an empty variable
  // counts as unset.
  if (chosen && *chosen) return chosen;
  // The first locale variable set names the system's language, before any territory,
  // encoding or modifier; "C" and "POSIX" name none.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(variable);
    if (!locale || !*locale) continue;
    std::string value(locale);
    // "de_DE.UTF-8" is cut at the first "_" to "de"; without any of the three marks the whole
    // value is kept.
    std::string language = value.substr(0, value.find_first_of("_.@"));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code error;
    // The error_code overload reports a failed file query as false instead of throwing.
    if (IsLanguageCode(language) && std::filesystem::is_regular_file(folder / (language + ".json"), error))
      return language;
    // The first variable that is set decides alone: LC_ALL "fr" without a French table gives
    // English, even when LANG names German.
    break;
  }
  return DEFAULT_LANGUAGE;
}

}  // namespace game
