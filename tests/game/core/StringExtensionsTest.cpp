// Text lookup: the shipped tables, the language setting, and fallbacks for missing texts,
// bad tables and bad language codes.
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/StringExtensions.h"

namespace game {
namespace {

const std::filesystem::path SHIPPED = std::filesystem::path(TOWLINE_ASSETS_DIR) / "localization";

class StringExtensionsTest : public ::testing::Test {
 protected:
  StringExtensionsTest() {
    engine::Log::SetStderrEnabled(false);
    engine::Log::ClearMemory();
    folder = std::filesystem::temp_directory_path() /
             ("towline-localization-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  ~StringExtensionsTest() override {
    std::filesystem::remove_all(folder);
    StringExtensions::UseTables(SHIPPED, StringExtensions::DEFAULT_LANGUAGE);
  }

  void WriteTable(const std::string& language, const std::string& json) {
    std::ofstream(folder / (language + ".json")) << json;
  }

  std::filesystem::path folder;
};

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
  EXPECT_GE(languages, 2);
  StringExtensions::UseTables(SHIPPED, "en");
  EXPECT_EQ(StringExtensions::Localize("menu.play"), "Play");
  StringExtensions::UseTables(SHIPPED, "de");
  EXPECT_EQ(StringExtensions::Localize("garage.trailers"), "Anhänger");
  EXPECT_FALSE(engine::Log::Contains("localisation table"));
}

TEST_F(StringExtensionsTest, AMissingTextFallsBackToEnglishThenToTheKey) {
  WriteTable("en", R"({"a": "Apple", "b": "Banana"})");
  WriteTable("fr", R"({"a": "Pomme"})");
  StringExtensions::UseTables(folder, "fr");
  EXPECT_EQ(StringExtensions::Localize("a"), "Pomme");
  EXPECT_EQ(StringExtensions::Localize("b"), "Banana");
  EXPECT_EQ(StringExtensions::Localize("c"), "c");
  EXPECT_EQ(StringExtensions::Localize("c"), "c");
  EXPECT_EQ(engine::Log::CountContaining("No text for 'c'"), 1);
}

TEST_F(StringExtensionsTest, BadTablesAndLanguagesFallBackWithALogLine) {
  WriteTable("en", R"({"a": "Apple", "n": 5})");
  WriteTable("xx", "{ not json");
  struct Case {
    const char* what;
    std::string language;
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
    engine::Log::ClearMemory();
    StringExtensions::UseTables(folder, c.language);
    EXPECT_EQ(StringExtensions::Language(), c.usedLanguage);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
    EXPECT_EQ(StringExtensions::Localize("a"), "Apple");
    // A text that is not a string is left out of its table.
    EXPECT_EQ(StringExtensions::Localize("n"), "n");
  }
}

}  // namespace
}  // namespace game
