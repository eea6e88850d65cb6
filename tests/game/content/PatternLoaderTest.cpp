// Level pattern files: what a good file yields and how each kind of bad file is refused.
#include "game/content/PatternLoader.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"

namespace game {
namespace {

using nlohmann::json;

// The baseline that every test here starts from. Each call parses a fresh value, so a caller may
// edit its copy freely. The refusal cases address entries by index, so their order matters:
// obstacles 0, 1 and 2 are plain, animated and moving, and scenery 0 is a single tree while
// scenery 1 is a row. Reordering them, or making any value invalid, breaks cases that look
// unrelated.
json GoodPattern() {
  return json::parse(R"({
    "name": "Test road",
    "time": 40,
    "road": { "width": 7, "points": [[0, 0, 0], [0, 0, 30], [5, 0.5, 60]] },
    "key": { "startPercent": 0.2 },
    "obstacles": [
      { "kind": "plain", "size": [1, 1, 1], "percent": 0.5, "lateral": 6 },
      { "kind": "animated", "motion": "swing", "size": [1, 1, 0.2], "percent": 0.6,
        "amplitude": 40, "period": 3 },
      { "kind": "moving", "size": [2, 2, 3], "speed": 4,
        "path": [ { "percent": 0.1 }, { "percent": 0.4, "lateral": 12 } ] }
    ],
    "scenery": [ { "kind": "tree", "percent": 0.3, "lateral": -14, "scale": 1.5 },
                 { "kind": "pine", "from": 0.1, "to": 0.9, "count": 8, "lateral": 12, "spread": 6 } ],
    "look": { "skyTop": "#102030", "fog": "#ffffff", "fogStart": 40, "fogEnd": 120, "field": "#80c040",
              "snowy": true }
  })");
}

class PatternLoaderTest : public ::testing::Test {
 protected:
  // Runs after each test, because gtest builds a new fixture for every one. Removing a directory
  // that was never created is not an error.
  ~PatternLoaderTest() override { std::filesystem::remove_all(dir); }

  // Creates the directory on demand and replaces a file of the same name, which the refusal loop
  // relies on when it rewrites bad.json. The temporary stream is destroyed at the end of its
  // statement, so the text is flushed and the file closed before a loader opens it.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::ofstream(file) << text;
    return file;
  }

  // The process id keeps test processes running at the same time apart. Tests within one process
  // share this path, so the destructor's cleanup is what gives the next one an empty directory.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("towline-patterns-" + std::to_string(::getpid()));
};

TEST_F(PatternLoaderTest, GoodFileGivesEveryPart) {
  auto pattern = PatternLoader::Load(Write("p.json", GoodPattern().dump()));
  EXPECT_EQ(pattern.Name, "Test road");
  EXPECT_EQ(pattern.Time, 40);
  ASSERT_EQ(pattern.RoadPoints.size(), 3u);
  EXPECT_EQ(pattern.RoadPoints[2], glm::vec3(5, 0.5f, 60));
  EXPECT_FLOAT_EQ(pattern.KeyStartPercent, 0.2f);
  ASSERT_EQ(pattern.Obstacles.size(), 3u);
  EXPECT_EQ(pattern.Obstacles[0].Kind, PatternContent::ObstacleKind::Plain);
  EXPECT_FLOAT_EQ(pattern.Obstacles[0].At.Lateral, 6.0f);
  EXPECT_EQ(pattern.Obstacles[1].Movement, PatternContent::Motion::Swing);
  EXPECT_FLOAT_EQ(pattern.Obstacles[1].Amplitude, 40.0f);
  ASSERT_EQ(pattern.Obstacles[2].Path.size(), 2u);
  EXPECT_FLOAT_EQ(pattern.Obstacles[2].Path[1].Percent, 0.4f);
  // The first path point in the baseline gives no lateral, so this checks the default of zero.
  EXPECT_FLOAT_EQ(pattern.Obstacles[2].Path[0].Lateral, 0.0f);
  ASSERT_EQ(pattern.SceneryItems.size(), 9u) << "one placed by hand and a row of eight";
  EXPECT_FLOAT_EQ(pattern.SceneryItems[0].Scale, 1.5f);
  EXPECT_FALSE(pattern.SceneryItems[0].Scattered);
  const auto& look = pattern.Colours;
  // Colours are read as two hex digits per channel scaled to 0..1: the last pair of #102030 is
  // 0x30, or 48, and 48 / 255 is about 0.188.
  EXPECT_NEAR(look.SkyTop.b, 0x30 / 255.0f, 1e-5f);
  EXPECT_EQ(look.Fog, glm::vec3(1.0f));
  EXPECT_FLOAT_EQ(look.FogEnd, 120.0f);
  EXPECT_NEAR(look.Field.g, 0xc0 / 255.0f, 1e-5f);
  EXPECT_TRUE(look.Snowy);
  EXPECT_EQ(look.Roof, PatternContent::Look{}.Roof) << "colours left out keep their defaults";
}

TEST_F(PatternLoaderTest, ARowSpreadsItsPropsAlongTheRoadOnBothSidesTheSameWayEveryTime) {
  // One file is loaded twice so that the exact comparisons below show that the spread does not
  // change between loads.
  auto file = Write("p.json", GoodPattern().dump());
  auto first = PatternLoader::Load(file), second = PatternLoader::Load(file);
  int left = 0;
  float previous = 0.0f;
  // Starts at 1 because item 0 is the tree placed by hand; the eight props of the row follow it.
  for (size_t i = 1; i < first.SceneryItems.size(); ++i) {
    const auto& prop = first.SceneryItems[i];
    EXPECT_TRUE(prop.Scattered);
    EXPECT_EQ(prop.Kind, PatternContent::SceneryKind::Pine);
    EXPECT_GE(prop.At.Percent, 0.1f);
    EXPECT_LE(prop.At.Percent, 0.9f);
    EXPECT_GT(prop.At.Percent, previous) << "in order along the road";
    previous = prop.At.Percent;
    // With lateral 12 and spread 6, a prop lies 12 to 18 m from the centre line. The sign only
    // tells the side, hence the absolute value.
    EXPECT_GE(std::abs(prop.At.Lateral), 12.0f);
    EXPECT_LE(std::abs(prop.At.Lateral), 18.0f);
    left += prop.At.Lateral < 0.0f;
    EXPECT_EQ(prop.At.Percent, second.SceneryItems[i].At.Percent);
    EXPECT_EQ(prop.At.Lateral, second.SceneryItems[i].At.Lateral);
  }
  // Half of the row's eight props have a negative lateral, so the sides are shared evenly.
  EXPECT_EQ(left, 4);
}

// `count` points 1.5 m apart heading +z.
json StraightRoad(int count) {
  // The 1.5 m spacing stays clear of the refusal of points less than 1 m apart. A road of 100,000
  // such points is also far longer than 5000 m, so the case using it passes only if the point
  // count is reported ahead of the length.
  json points = json::array();
  for (int i = 0; i < count; ++i) points.push_back({0, 0, 1.5 * i});
  return points;
}

// One way to spoil the baseline and the error it must give. The field has to match exactly,
// including its index, while the reason need only contain the given text.
struct BadPattern {
  const char* what;
  std::function<void(json&)> spoil;
  std::string field;
  std::string reason;  // a part of the reason
};

TEST_F(PatternLoaderTest, BadFilesAreRefusedNamingFieldAndReason) {
  const BadPattern cases[] = {
      // A field the level cannot do without.
      {"no time", [](json& j) { j.erase("time"); }, "time", "missing field"},
      // Zero seconds would time out at the first frame.
      {"zero time", [](json& j) { j["time"] = 0; }, "time", "above zero"},
      // Times are whole seconds.
      {"fractional time", [](json& j) { j["time"] = 12.5; }, "time", "whole number"},
      // One point is no road.
      {"one point", [](json& j) { j["road"]["points"] = json::array({{0, 0, 0}}); }, "road.points", "at least two points"},
      {"unknown kind", [](json& j) { j["obstacles"][1]["kind"] = "spinning"; }, "obstacles[1].kind", "unknown value 'spinning'"},
      {"unknown motion", [](json& j) { j["obstacles"][1]["motion"] = "wobble"; }, "obstacles[1].motion", "unknown value"},
      {"unknown vehicle", [](json& j) { j["obstacles"][2]["vehicle"] = "hovercraft"; }, "obstacles[2].vehicle", "unknown value"},
      // A moving obstacle needs its own road.
      {"short path", [](json& j) { j["obstacles"][2]["path"].erase(1); }, "obstacles[2].path", "at least two points"},
      {"percent past the end", [](json& j) { j["obstacles"][0]["percent"] = 1.5; }, "obstacles[0].percent", "outside 0..1"},
      {"flat obstacle", [](json& j) { j["obstacles"][0]["size"] = {1, 0, 1}; }, "obstacles[0].size", "above zero"},
      {"point as text", [](json& j) { j["road"]["points"][1] = "ahead"; }, "road.points[1]", "three numbers"},
      // Cars are set down facing +z at the road's first point.
      {"start sideways", [](json& j) { j["road"]["points"][1] = {30, 0, 0}; }, "road.points", "heading +z"},
      {"hairpin", [](json& j) { j["road"]["points"][2] = {0, 0, 5}; }, "road.points[1]", "turns more than 60"},
      {"cliff", [](json& j) { j["road"]["points"][1] = {0, 3, 10}; }, "road.points[1]", "steeper"},
      {"underground", [](json& j) { j["road"]["points"][0] = {0, -1, 0}; }, "road.points[0]", "above the field"},
      {"doubled point", [](json& j) { j["road"]["points"][1] = {0, 0, 0.5}; }, "road.points[1]", "less than 1 m"},
      // Down, a rising obstacle must be out of the car's way.
      {"shallow rise", [](json& j) { j["obstacles"][1]["motion"] = "rise"; j["obstacles"][1]["amplitude"] = 0.5; },
       "obstacles[1].amplitude", "its own height"},
      {"no key", [](json& j) { j.erase("key"); }, "key", "missing field"},
      {"bad scenery", [](json& j) { j["scenery"][0]["kind"] = "castle"; }, "scenery[0].kind", "unknown value"},
      // A row needs to know how many props it spreads.
      {"row without end", [](json& j) { j["scenery"][1].erase("to"); }, "scenery[1].to", "missing field"},
      {"empty row", [](json& j) { j["scenery"][1]["count"] = 0; }, "scenery[1].count", "outside 1..200"},
      {"row side", [](json& j) { j["scenery"][1]["side"] = "middle"; }, "scenery[1].side", "unknown value 'middle'"},
      {"fog inside out", [](json& j) { j["look"]["fogEnd"] = 30; }, "look.fogEnd", "further away"},
      {"look colour", [](json& j) { j["look"]["field"] = "green"; }, "look.field", "#rrggbb"},
      {"snowy as text", [](json& j) { j["look"]["snowy"] = "yes"; }, "look.snowy", "true or false"},
      // Enormous content would stall the level's start for minutes.
      {"3,000 km road", [](json& j) { j["road"]["points"] = {{0, 0, 0}, {0, 0, 3e6}}; }, "road.points",
       "at most 5000 m"},
      {"100,000 road points", [](json& j) { j["road"]["points"] = StraightRoad(100000); }, "road.points",
       "at most 1000 are allowed"},
      {"too many obstacles",
       [](json& j) {
         // The baseline's three obstacles and 200 copies make 203. The copied one is valid, so
         // only the count is at fault.
         for (int i = 0; i < 200; ++i) j["obstacles"].push_back(j["obstacles"][0]);
       },
       "obstacles", "at most 200 are allowed"},
      {"too many bumps",
       [](json& j) {
         // The baseline has no bumps: indexing the missing key yields null, and the first
         // push_back turns that into an array. 101 entries is one over the limit.
         for (int i = 0; i < 101; ++i) j["road"]["bumps"].push_back({{"percent", 0.5}, {"height", 0.1}, {"length", 3}});
       },
       "road.bumps", "at most 100 are allowed"},
      {"long moving path",
       [](json& j) {
         // Two points are there already, so 49 more make 51, one over the limit.
         for (int i = 0; i < 49; ++i) j["obstacles"][2]["path"].push_back({{"percent", 0.5}});
       },
       "obstacles[2].path", "at most 50 are allowed"},
      {"too many props",
       [](json& j) {
         // Each row asks for 200 props, the most a single row may have, so only the total is too
         // large: 11 x 200 plus the baseline's 9 is 2209.
         for (int i = 0; i < 11; ++i)
           j["scenery"].push_back({{"kind", "tree"}, {"from", 0}, {"to", 1}, {"count", 200}, {"lateral", 20}});
       },
       "scenery", "at most 2000 are allowed"},
      {"huge obstacle", [](json& j) { j["obstacles"][0]["size"] = {1, 60, 1}; }, "obstacles[0].size", "exceed 50 m"},
      {"huge prop", [](json& j) { j["scenery"][0]["size"] = {500, 1, 1}; }, "scenery[0].size", "exceed 400 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh document per case keeps one case's damage out of the next.
    json document = GoodPattern();
    c.spoil(document);
    auto file = Write("bad.json", document.dump());
    // A plain try block rather than EXPECT_THROW, since the error's parts are inspected. The
    // failure line is reached only if the load returns, and being non-fatal it lets the remaining
    // cases run.
    try {
      PatternLoader::Load(file);
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), file.string());
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
    }
  }
}

TEST_F(PatternLoaderTest, BrokenJsonAndMissingFileAreRefused) {
  // The text stops after a colon, so the parser meets the end of input where a value must be.
  auto broken = Write("broken.json", "{ \"name\": ");
  EXPECT_THROW(PatternLoader::Load(broken), ContentError);
  // The write above has already created the directory, so only the file itself is absent.
  EXPECT_THROW(PatternLoader::Load(dir / "absent.json"), ContentError);
}

TEST_F(PatternLoaderTest, DirectoryLoadsInFileNameOrder) {
  auto second = GoodPattern();
  second["name"] = "Second";
  // Written before 02_first.json, so a loader returning files in creation order would not pass by
  // luck.
  Write("10_second.json", second.dump());
  Write("02_first.json", GoodPattern().dump());
  // Would fail to parse as JSON, so the load succeeds only if files like this one are passed over.
  Write("notes.txt", "not a pattern");
  auto patterns = PatternLoader::LoadDirectory(dir);
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(patterns[0].Name, "Test road");
  EXPECT_EQ(patterns[1].Name, "Second");
}

TEST_F(PatternLoaderTest, EmptyDirectoryIsRefused) {
  // Made directly, without Write, so that the directory exists but holds nothing.
  std::filesystem::create_directories(dir);
  EXPECT_THROW(PatternLoader::LoadDirectory(dir), ContentError);
}

}  // namespace
}  // namespace game
