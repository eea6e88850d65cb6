// Text lookup: the shipped tables, the language setting, and fallbacks for missing texts,
// bad tables and bad language codes.
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/StringExtensions.h"

namespace game {
namespace {

// Checks text lookup against two kinds of table folder: the shipped one, and a temporary one that
// a test fills through WriteTable. UseTables selects a folder and a language, and Localize and
// Language then answer from that static state, so the order is write, select, look up. Fallbacks
// are judged by the returned text and by the in-memory log, which the fixture clears before a test
// begins. PlayerLanguage differs: it takes the folder as an argument and reads the environment, so
// its test saves and restores those variables.
const std::filesystem::path SHIPPED = std::filesystem::path(TOWLINE_ASSETS_DIR) / "localization";

class StringExtensionsTest : public ::testing::Test {
 protected:
  StringExtensionsTest() {
    engine::Log::SetStderrEnabled(false);
    engine::Log::ClearMemory();
    // The process id and the test's name keep the folder apart from that of another test or of a
    // second run at the same time.
    folder = std::filesystem::temp_directory_path() /
             ("towline-localization-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  ~StringExtensionsTest() override {
    std::filesystem::remove_all(folder);
    // The selected tables outlive the fixture. Without this, later tests in the process would
    // still be set to the folder just removed.
    StringExtensions::UseTables(SHIPPED, StringExtensions::DEFAULT_LANGUAGE);
  }

  // The temporary stream closes at the end of the statement, so the table is complete on disk
  // before a test calls UseTables.
  void WriteTable(const std::string& language, const std::string& json) {
    std::ofstream(folder / (language + ".json")) << json;
  }

  std::filesystem::path folder;
};

// A malformed table makes parse throw, which fails the calling test. Texts are ignored and the set
// drops the order, so tables may list their keys differently.
std::set<std::string> KeysOf(const std::filesystem::path& table) {
  std::set<std::string> keys;
  auto json = nlohmann::json::parse(std::ifstream(table));
  for (auto& [key, text] : json.items()) keys.insert(key);
  return keys;
}

TEST_F(StringExtensionsTest, TheShippedTablesHaveTheSameKeysInEveryLanguage) {
  auto english = KeysOf(SHIPPED / "en.json");
  int languages = 0;
  for (auto& entry : std::filesystem::directory_iterator(SHIPPED)) {
    ++languages;
    EXPECT_EQ(KeysOf(entry.path()), english) << entry.path();
  }
  // With en.json alone the loop would merely compare English with itself and pass.
  EXPECT_GE(languages, 2);
  StringExtensions::UseTables(SHIPPED, "en");
  EXPECT_EQ(StringExtensions::Localize("menu.play"), "PLAY");
  StringExtensions::UseTables(SHIPPED, "de");
  EXPECT_EQ(StringExtensions::Localize("garage.trailers"), "ANHÄNGER");
  // A missing table is logged as "No localisation table", so this shows that both selections found
  // their file.
  EXPECT_FALSE(engine::Log::Contains("localisation table"));
}

TEST_F(StringExtensionsTest, AMissingTextFallsBackToEnglishThenToTheKey) {
  WriteTable("en", R"({"a": "Apple", "b": "Banana"})");
  WriteTable("fr", R"({"a": "Pomme"})");
  StringExtensions::UseTables(folder, "fr");
  EXPECT_EQ(StringExtensions::Localize("a"), "Pomme");
  EXPECT_EQ(StringExtensions::Localize("b"), "Banana");
  EXPECT_EQ(StringExtensions::Localize("c"), "c");
  // The repeated lookup is deliberate: the count of 1 below proves that a missing key is logged
  // once, not per lookup.
  EXPECT_EQ(StringExtensions::Localize("c"), "c");
  EXPECT_EQ(engine::Log::CountContaining("No text for 'c'"), 1);
}

TEST_F(StringExtensionsTest, BadTablesAndLanguagesFallBackWithALogLine) {
  WriteTable("en", R"({"a": "Apple", "n": 5})");
  WriteTable("xx", "{ not json");
  struct Case {
    const char* what;
    std::string language;
    // A well-formed code stays selected even when its table is bad or absent, as with xx and pt,
    // though the texts then come from English. A malformed code is itself replaced by en.
    std::string usedLanguage;
    std::string logged;
  } cases[] = {
      {"a table that is not JSON", "xx", "xx", "is not a JSON object"},
      {"a language without a table", "pt", "pt", "No localisation table"},
      {"a language that is a path", "../en", "en", "is not a language code"},
      {"an empty language", "", "en", "is not a language code"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases expect the same message, so a line left from the case before could hide a missing
    // one.
    engine::Log::ClearMemory();
    StringExtensions::UseTables(folder, c.language);
    EXPECT_EQ(StringExtensions::Language(), c.usedLanguage);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
    EXPECT_EQ(StringExtensions::Localize("a"), "Apple");
    // A text that is not a string is left out of its table.
    EXPECT_EQ(StringExtensions::Localize("n"), "n");
  }
}

// The player's language: the game's own setting first, else the first locale variable set,
// when a table of its language exists.
TEST_F(StringExtensionsTest, ThePlayersLanguageComesFromTheSettingOrTheSystemLocale) {
  WriteTable("en", "{}");
  WriteTable("de", "{}");
  // The order is that of the values array below, which is filled from a row by the same index.
  const char* variables[] = {StringExtensions::LANGUAGE_VARIABLE, "LC_ALL", "LC_MESSAGES", "LANG"};
  // Copies are kept because a pointer from getenv may not survive a later setenv. An empty
  // optional means unset, which differs from set to an empty text.
  std::vector<std::optional<std::string>> saved;
  for (const char* v : variables)
    saved.push_back(std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt);
  struct Case {
    const char* setting;
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  };
  // In the third row LC_MESSAGES gives de_AT@euro, whose language part de has a table, so en_US in
  // LANG is not reached.
  const Case cases[] = {
      {"de", nullptr, nullptr, "en_GB.UTF-8", "de"},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, "de_AT@euro", "en_US", "de"},
      {nullptr, "fr_FR.UTF-8", nullptr, "de_DE", "en"},  // the first one set has no table
      {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, nullptr, nullptr, "en"},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.setting, c.all, c.messages, c.lang};
    for (size_t i = 0; i < std::size(variables); ++i) {
      if (values[i])
        ::setenv(variables[i], values[i], 1);
      else
        ::unsetenv(variables[i]);
    }
    EXPECT_EQ(StringExtensions::PlayerLanguage(folder), c.expected) << (c.lang ? c.lang : "-");
  }
  // EXPECT_EQ does not leave the test on a failure, so this restore also runs after a failed row.
  for (size_t i = 0; i < std::size(variables); ++i) {
    if (saved[i])
      ::setenv(variables[i], saved[i]->c_str(), 1);
    else
      ::unsetenv(variables[i]);
  }
}

}  // namespace
}  // namespace game
