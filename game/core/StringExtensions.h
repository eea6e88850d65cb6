// Text lookup in the localisation tables: assets/localization/<language>.json, each a JSON
// object of key to text. The language is the environment variable TOWLINE_LANGUAGE (a code
// such as "en" or "de"), else the system's (LC_ALL, LC_MESSAGES, LANG: "de_DE.UTF-8" reads
// German) where there is a table for it, else English; the records have no language field,
// and a setting outside the stored records keeps their documents as they are.
#pragma once

#include <filesystem>
#include <string>

namespace game {

class StringExtensions {
 public:
  static constexpr const char* LANGUAGE_VARIABLE = "TOWLINE_LANGUAGE";
  static constexpr const char* DEFAULT_LANGUAGE = "en";

  // The text for `key` in the current language, else in English, else the key itself
  // (logged once per key).
  static std::string Localize(const std::string& key);

  // Reads the tables from `folder` in `language` from now on; a language that is not a plain
  // code (letters, digits, "-" and "_") is refused with a log line and English is used.
  static void UseTables(const std::filesystem::path& folder, const std::string& language);
  // The language whose table is in use.
  static const std::string& Language();
  // The language the player reads, as the environment says, with tables in `folder`.
  static std::string PlayerLanguage(const std::filesystem::path& folder);
};

}  // namespace game
