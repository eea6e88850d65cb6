// Every content reader on files the JSON library cannot take: a number beyond double range,
// and a folder where the file should be. Levels and the catalogue refuse them with a content
// error that names the file (and the field); the render configuration, the localisation and
// the links fall back with a log line. Nothing escapes as another exception.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "game/content/CatalogueLoader.h"
#include "game/content/ContentError.h"
#include "game/content/ContentLibrary.h"
#include "game/content/PatternLoader.h"
#include "game/core/StringExtensions.h"
#include "game/render/MatcapedRenderingAsset.h"
#include "game/ui/LinkSettings.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string Shipped(const fs::path& relative) {
  std::ostringstream text;
  text << std::ifstream(ContentLibrary::AssetsDir() / relative).rdbuf();
  return text.str();
}

// The shipped text with `field` first in its root object, holding `value`.
std::string WithFirstField(const std::string& text, const std::string& field, const std::string& value) {
  std::string changed = text;
  return changed.insert(changed.find('{') + 1, "\"" + field + "\": " + value + ", ");
}

// What a reader made of a file: the content error it raised, or its log.
struct Reading {
  bool refused = false;
  std::string field;  // the refused field, as the content error names it
  std::string message;
};

struct Reader {
  const char* name;
  fs::path shipped;   // the shipped file, relative to the assets
  const char* field;  // the field that gets the huge number
  std::function<void(const fs::path&)> read;
  const char* fallback;  // the log line of a reader that falls back; empty for one that refuses
};

const Reader READERS[] = {
    {"Level", "levels/00_meadow.json", "time", [](const fs::path& f) { PatternLoader::Load(f); }, ""},
    {"Catalogue", "vehicles/catalogue.json", "cars", [](const fs::path& f) { CatalogueLoader::Load(f); }, ""},
    {"RenderConfiguration", "Config/MatcapRendering.json", "renderScale",
     [](const fs::path& f) { MatcapedRenderingAsset::Load(f); }, "plain patterns"},
    {"Localisation", "localization/en.json", "Play",
     [](const fs::path& f) {
       StringExtensions::UseTables(f.parent_path(), f.stem().string());
       StringExtensions::Localize("Play");
     },
     "localisation table"},
    {"Links", "settings/links.json", "rateUs", [](const fs::path& f) { LinkSettings::Load(f); },
     "every link stays closed"},
};

void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

class ContentFilesTest : public engine::testing::EngineFixture, public ::testing::WithParamInterface<Reader> {
 protected:
  ContentFilesTest() {
    engine::Log::SetStderrEnabled(false);
    engine::Log::ClearMemory();
  }
  ~ContentFilesTest() override {
    StringExtensions::UseTables(ContentLibrary::AssetsDir() / "localization", StringExtensions::DEFAULT_LANGUAGE);
  }

  Reading Read(const fs::path& file) {
    Reading reading;
    try {
      GetParam().read(file);
    } catch (const ContentError& e) {
      reading = {true, e.Field(), e.what()};
    }
    for (auto& entry : engine::Log::Entries()) reading.message += entry.text + "\n";
    return reading;
  }

  void ExpectRefusedOrFallenBack(const Reading& reading, const fs::path& file, const std::string& field) {
    const Reader& reader = GetParam();
    if (*reader.fallback) {
      EXPECT_FALSE(reading.refused) << reading.message;
      EXPECT_NE(reading.message.find(reader.fallback), std::string::npos) << reading.message;
    } else {
      EXPECT_TRUE(reading.refused) << reading.message;
      EXPECT_EQ(reading.field, field);
    }
    EXPECT_NE(reading.message.find(file.string()), std::string::npos) << reading.message;
  }
};

TEST_P(ContentFilesTest, ANumberBeyondDoubleRangeIsAContentErrorOrTheFallback) {
  const Reader& reader = GetParam();
  auto file = dataDir / reader.shipped.filename();
  fs::create_directories(dataDir);
  std::ofstream(file) << WithFirstField(Shipped(reader.shipped), reader.field, "1e400");
  ExpectRefusedOrFallenBack(Read(file), file, reader.field);
}

TEST_P(ContentFilesTest, AFolderInPlaceOfTheFileIsAContentErrorOrTheFallback) {
  auto file = dataDir / GetParam().shipped.filename();
  fs::create_directories(file);
  Reading reading = Read(file);
  ExpectRefusedOrFallenBack(reading, file, "");
  EXPECT_NE(reading.message.find("is a folder"), std::string::npos) << reading.message;
}

INSTANTIATE_TEST_SUITE_P(Readers, ContentFilesTest, ::testing::ValuesIn(READERS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
