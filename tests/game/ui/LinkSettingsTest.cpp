// The external addresses file: the shipped one names every page over https, and a broken or
// incomplete file leaves the affected links closed with a line in the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "game/content/ContentLibrary.h"
#include "game/ui/LinkSettings.h"

namespace game {
namespace {

bool IsHttps(const std::string& url) { return url.rfind("https://", 0) == 0 && url.size() > 12; }

// Reads the real asset, not a sample, so an edit that drops a page or uses plain http fails here.
TEST(LinkSettingsTest, TheShippedFileNamesEveryPageOverHttps) {
  LinkSettings links = LinkSettings::Load(ContentLibrary::AssetsDir() / LinkSettings::FILE);
  EXPECT_TRUE(IsHttps(links.RateUs)) << links.RateUs;
  EXPECT_TRUE(IsHttps(links.Discord)) << links.Discord;
  for (const char* app : {"Velmora", "Tarquin", "Ostrel", "Pimbly", "Zandor"})
    EXPECT_TRUE(IsHttps(links.PromoPage(app))) << app;
}

class LinkSettingsFileTest : public ::testing::Test {
 protected:
  // The bad files log on purpose, so stderr is kept quiet. The memory is cleared so that a line
  // from an earlier test cannot satisfy a check.
  LinkSettingsFileTest() {
    engine::Log::SetStderrEnabled(false);
    engine::Log::ClearMemory();
  }
  // Removing a file that was never written is not an error, which the missing-file test relies on.
  ~LinkSettingsFileTest() override { std::filesystem::remove(file); }

  LinkSettings LoadText(const std::string& text) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // file is read back.
    std::ofstream(file) << text;
    return LinkSettings::Load(file);
  }

  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("towline-links-" + std::to_string(::getpid()) + ".json");
};

struct BadFileCase {
  const char* what;
  const char* text;
  const char* logged;
};

class LinkSettingsBadFileTest : public LinkSettingsFileTest, public ::testing::WithParamInterface<BadFileCase> {};

// An unusable file must give empty addresses and a log line, not an exception.
TEST_P(LinkSettingsBadFileTest, EveryLinkStaysClosedWithALogLine) {
  const auto& c = GetParam();
  LinkSettings links = LoadText(c.text);
  EXPECT_EQ(links.RateUs, "");
  EXPECT_EQ(links.Discord, "");
  EXPECT_EQ(links.PromoPage("Ostrel"), "");
  EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.logged;
}

// The first text breaks off before its value; the second is valid JSON but has no named entries.
// Both are reported alike.
INSTANTIATE_TEST_SUITE_P(Files, LinkSettingsBadFileTest,
                         ::testing::Values(BadFileCase{"BrokenJson", "{\"rateUs\": ", "cannot be read"},
                                           BadFileCase{"NotAnObject", "[1, 2]", "cannot be read"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Nothing has been written at this path, so the load meets a file that does not exist.
TEST_F(LinkSettingsFileTest, AMissingFileLeavesEveryLinkClosed) {
  LinkSettings links = LinkSettings::Load(file);
  EXPECT_EQ(links.RateUs, "");
  EXPECT_TRUE(engine::Log::Contains("cannot be read"));
}

// Entries are judged one by one: the number 5 and the null give empty addresses, each named in the
// log, while their valid neighbours are still read.
TEST_F(LinkSettingsFileTest, ABadEntryClosesOnlyItsOwnLink) {
  LinkSettings links = LoadText(R"({"rateUs": 5, "discord": "https://discord.example/x",
                                    "promo": {"Ostrel": "https://store.example/o", "Zandor": null}})");
  EXPECT_EQ(links.RateUs, "");
  EXPECT_TRUE(engine::Log::Contains("rateUs is not an address"));
  EXPECT_EQ(links.Discord, "https://discord.example/x");
  EXPECT_EQ(links.PromoPage("Ostrel"), "https://store.example/o");
  EXPECT_EQ(links.PromoPage("Zandor"), "");
  EXPECT_TRUE(engine::Log::Contains("Zandor is not an address"));
  EXPECT_EQ(links.PromoPage("Pimbly"), "") << "an app the file leaves out";
}

}  // namespace
}  // namespace game
