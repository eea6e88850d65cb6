// The vehicle catalogue file: the shipped one, and how a bad one is refused.
#include "game/content/CatalogueLoader.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"
#include "game/content/ContentReader.h"

namespace game {
namespace {

using nlohmann::json;

// Loads the shipped catalogue and checks its contents, then spoils copies of it one fault at a
// time and checks how CatalogueLoader refuses them. The bad cases start from the shipped JSON, so
// that file has to parse for them to run. A spoiled copy goes through a temporary file, because
// the loader takes a path, and the ContentError it throws is compared by field and reason.
const std::filesystem::path SHIPPED = std::filesystem::path(TOWLINE_ASSETS_DIR) / "vehicles" / "catalogue.json";

TEST(CatalogueLoaderTest, ShippedCatalogueHoldsNineCarsAndThreeTrailers) {
  auto catalogue = CatalogueLoader::Load(SHIPPED);
  ASSERT_EQ(catalogue.Cars.size(), 9u);
  ASSERT_EQ(catalogue.Trailers.size(), 3u);
  for (auto& trailer : catalogue.Trailers) {
    SCOPED_TRACE(trailer.Name);
    // One offset for each of the nine cars, so adding a car means extending these lists too.
    EXPECT_EQ(trailer.Offsets.size(), 9u);
    EXPECT_GT(trailer.Load.Count, 0);
  }
  for (auto& car : catalogue.Cars) {
    SCOPED_TRACE(car.Name);
    // Every road starts heading +z, so every car must be set down facing it.
    EXPECT_NEAR(glm::dot(car.StartRotation * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 1.0f, 1e-3f);
    // Forward is +z, so the hitch must lie behind the rear half of the body: for a car 4 m long,
    // its z is below -2.
    EXPECT_LT(car.Hitch.z, -car.Size.z / 2);
  }
}

class CatalogueLoaderBadFileTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, and removing a file that was never written is no error.
  ~CatalogueLoaderBadFileTest() override { std::filesystem::remove(file); }
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("towline-catalogue-" + std::to_string(::getpid()) + ".json");
};

// The field must match in full, while the reason is only a fragment searched for in the error's
// text.
struct BadCatalogue {
  const char* what;
  std::function<void(json&)> spoil;
  std::string field;
  std::string reason;
};

TEST_F(CatalogueLoaderBadFileTest, BadFilesAreRefusedNamingFieldAndReason) {
  const BadCatalogue cases[] = {
      {"no cars", [](json& j) { j["cars"] = json::array(); }, "cars", "at least 1"},
      {"no mass", [](json& j) { j["cars"][3].erase("mass"); }, "cars[3].mass", "missing field"},
      {"unknown style", [](json& j) { j["cars"][0]["style"] = "tank"; }, "cars[0].style", "unknown value 'tank'"},
      // The progress record's owned flags and the offset lists bound the catalogue.
      {"four trailers", [](json& j) { j["trailers"].push_back(j["trailers"][0]); }, "trailers", "3 trailers"},
      {"short offsets", [](json& j) { j["trailers"][1]["offsets"].erase(8); }, "trailers[1].offsets", "one offset per car"},
      {"unknown cargo", [](json& j) { j["trailers"][2]["cargo"]["kind"] = "piano"; }, "trailers[2].cargo.kind", "unknown value"},
      {"empty load", [](json& j) { j["trailers"][0]["cargo"]["count"] = 0; }, "trailers[0].cargo.count", "outside 1..16"},
      {"hitch in front", [](json& j) { j["cars"][0]["hitch"] = {0, 0.4, 1.5}; }, "cars[0].hitch", "rear"},
      {"zero rotation", [](json& j) { j["cars"][0]["startRotation"] = {0, 0, 0, 0}; }, "cars[0].startRotation", "zero"},
      {"bad colour", [](json& j) { j["cars"][0]["colour"] = "red"; }, "cars[0].colour", "#rrggbb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Parsed afresh for each case, so the faults do not pile up.
    json document = ContentReader::ParseFile(SHIPPED);
    c.spoil(document);
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << document.dump();
    try {
      CatalogueLoader::Load(file);
      // Reached only when Load returns without throwing; the failure is recorded and the next case
      // still runs.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace game
