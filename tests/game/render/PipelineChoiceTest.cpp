// The whole game headless with --pipeline matcap: the screenshot shows shaded geometry, and
// against the same run with shadows switched off in the render configuration, the shadow
// cameras darken the ground beside the car and nothing else, with soft edges; under way the
// sky shows where nothing stands. The standard pipeline's flat ground shadow falls beside the
// car and trailer in every pattern. Skipped where no OpenGL 3.3 context can be made.
#include "game/render/PipelineChoice.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/runner/Runner.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/ContentLibrary.h"
#include "game/core/Progress.h"
#include "game/core/XML.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/Menu.h"

namespace game::testing {
namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  float Luma(int i) const { return 0.299f * rgb[i * 3] + 0.587f * rgb[i * 3 + 1] + 0.114f * rgb[i * 3 + 2]; }
};

class PipelineChoiceTest : public ::testing::Test {
 public:
  PipelineChoiceTest() {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~PipelineChoiceTest() override { std::filesystem::remove_all(dir); }

  // A copy of the game's assets whose standard ground shadow draws nothing.
  std::filesystem::path AssetsWithoutGroundShadow() {
    auto assets = dir / "no-ground-shadow";
    if (std::filesystem::exists(assets)) return assets;
    std::filesystem::copy(ContentLibrary::AssetsDir(), assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "shaders" / "planar_shadow.frag") << "out vec4 fragColor;\nvoid main() { discard; }\n";
    return assets;
  }

  // A copy of the game's assets whose patterns have no clouds.
  std::filesystem::path AssetsWithoutClouds() {
    auto assets = dir / "no-clouds";
    if (std::filesystem::exists(assets)) return assets;
    std::filesystem::copy(ContentLibrary::AssetsDir(), assets, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(assets / "levels")) {
      if (entry.path().extension() != ".json") continue;
      auto pattern = nlohmann::json::parse(std::ifstream(entry.path()));
      auto& scenery = pattern["scenery"];
      for (auto it = scenery.begin(); it != scenery.end();) it = (*it)["kind"] == "clouds" ? scenery.erase(it) : it + 1;
      std::ofstream(entry.path()) << pattern.dump(2);
    }
    return assets;
  }

  // A data folder whose player has reached `level` and owns every car and trailer.
  std::filesystem::path DataAtLevel(const std::string& name, int level) {
    auto data = dir / (name + "-data");
    Progress::Game game;
    game.IsSetup = true;
    game.CurrentLevel = level;
    for (int i = 0; i < Menu::CARS; ++i) game.Cars.Add(true);
    for (int i = 0; i < Menu::TRAILERS; ++i) game.Trailers.Add(true);
    engine::PreferenceStore store(data / "prefs.sqlite");
    store.SetString(Progress::KeyOf<Progress::Game>("_game"), XML::Serialize(game));
    store.Flush();
    return data;
  }

  // A copy of the game's assets whose render configuration has shadows on or off in every tier.
  std::filesystem::path Assets(const std::string& name, bool shadows) {
    auto assets = dir / name;
    std::filesystem::copy(ContentLibrary::AssetsDir(), assets, std::filesystem::copy_options::recursive);
    auto file = assets / "Config" / "MatcapRendering.json";
    auto config = nlohmann::json::parse(std::ifstream(file));
    for (auto& pattern : config["graphicsPatterns"]) pattern["useShadows"] = shadows;
    std::ofstream(file) << config.dump(2);
    return assets;
  }

  // `towline --headless --frames 120 --pipeline matcap --screenshot FILE` on those assets;
  // driving, the car is held down from the menu on for a few seconds instead.
  Image Run(const std::filesystem::path& assets, const std::string& name, bool driving = false,
            const std::string& pipeline = "matcap", int seconds = 4) {
    auto shot = dir / (name + ".png");
    std::vector<std::string> args{"towline",  "--headless", "--pipeline", pipeline,
                                  "--seed",   "7",          "--size",     "540x960",
                                  "--data-dir", (dir / (name + "-data")).string(), "--screenshot", shot.string()};
    if (driving) {
      auto script = dir / ("drive" + std::to_string(seconds) + ".script");
      std::ofstream(script) << "until active Canvas/RootMenu timeout 10\ntap 0.5 0.4\npress 0.5 0.2\nseconds "
                            << seconds << "\n";
      args.insert(args.end(), {"--script", script.string()});
    } else {
      args.insert(args.end(), {"--frames", "120"});
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::setenv("TOWLINE_ASSETS_DIR", assets.c_str(), 1);
    code = engine::Runner::Main(static_cast<int>(argv.size()), argv.data(), GameScenes::Hooks());
    ::unsetenv("TOWLINE_ASSETS_DIR");
    Image image;
    int channels = 0;
    if (uint8_t* pixels = stbi_load(shot.c_str(), &image.width, &image.height, &channels, 3)) {
      image.rgb.assign(pixels, pixels + static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
      stbi_image_free(pixels);
    }
    return image;
  }

  bool NoGl() const { return engine::Log::Contains("No OpenGL 3.3 window") || engine::Log::Contains("No window can be opened"); }

  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("towline-matcap-" + std::to_string(::getpid()));
  int code = -1;
};

// Pixels darkened by at least a fifth, and of those the ones darkened by less than the full
// shadow: the soft edge.
struct Darkening {
  int darker = 0, partly = 0, brighter = 0;
  long rows = 0;
};

Darkening Compare(const Image& shadowed, const Image& plain) {
  Darkening d;
  for (int i = 0; i < shadowed.width * shadowed.height; ++i) {
    float with = shadowed.Luma(i), without = plain.Luma(i);
    if (without > 30.0f && with < without * 0.8f) {
      ++d.darker;
      d.rows += i / shadowed.width;
      if (with > without * 0.62f) ++d.partly;
    } else if (with > without * 1.2f + 4.0f) {
      ++d.brighter;
    }
  }
  return d;
}

TEST_F(PipelineChoiceTest, MatcapRunShowsShadedGeometryAndTheCarsShadow) {
  Image shadowed = Run(Assets("shadows", true), "shadows");
  if (code != engine::Runner::EXIT_OK && NoGl()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
  ASSERT_EQ(code, engine::Runner::EXIT_OK);
  ASSERT_TRUE(engine::Log::Contains("Drawing with the matcap pipeline"));
  ASSERT_EQ(shadowed.width, 540);
  ASSERT_EQ(shadowed.height, 960);
  Image plain = Run(Assets("plain", false), "plain");
  ASSERT_EQ(code, engine::Runner::EXIT_OK);
  ASSERT_EQ(plain.rgb.size(), shadowed.rgb.size());

  // Not a blank frame: the road, fields, car and interface in many shades.
  std::set<int> shades;
  for (size_t i = 0; i < shadowed.rgb.size(); i += 3)
    shades.insert((shadowed.rgb[i] >> 3) << 10 | (shadowed.rgb[i + 1] >> 3) << 5 | shadowed.rgb[i + 2] >> 3);
  EXPECT_GT(shades.size(), 300u);

  Darkening d = Compare(shadowed, plain);
  EXPECT_GT(d.darker, 400) << "the shadow of the car and its trailer";
  EXPECT_LT(d.brighter, d.darker / 20) << "shadows only darken";
  // The car stands in the middle of the portrait frame, and so does its shadow.
  EXPECT_GT(d.rows / std::max(d.darker, 1), shadowed.height / 3);
}

TEST_F(PipelineChoiceTest, UnderWayTheMatcapSkyShowsAndShadowEdgesAreSoft) {
  Image shadowed = Run(Assets("shadows", true), "shadows", true);
  if (code != engine::Runner::EXIT_OK && NoGl()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
  ASSERT_EQ(code, engine::Runner::EXIT_OK);
  Image plain = Run(Assets("plain", false), "plain", true);
  ASSERT_EQ(code, engine::Runner::EXIT_OK);
  ASSERT_EQ(plain.rgb.size(), shadowed.rgb.size());

  // The clear colour, a flat dark grey, is what showed where the sky should be.
  int clearGrey = 0;
  for (size_t i = 0; i < plain.rgb.size(); i += 3)
    if (std::abs(plain.rgb[i] - 46) <= 3 && std::abs(plain.rgb[i + 1] - 46) <= 3 && std::abs(plain.rgb[i + 2] - 46) <= 3)
      ++clearGrey;
  EXPECT_LT(clearGrey, plain.width * plain.height / 200) << "the sky is drawn";
  // A shadow cast through a point-filtered atlas had a hard, stepped rim; filtered, a good
  // share of the shadow lies between full shade and full light.
  Darkening d = Compare(shadowed, plain);
  EXPECT_GT(d.darker, 400) << "the shadow of the car and its trailer";
  EXPECT_GT(d.partly, d.darker / 20) << "the shadow's edges blend into the light " << d.partly << "/" << d.darker;
}

TEST_F(PipelineChoiceTest, StandardGroundShadowFallsBesideCarAndTrailerInEveryPattern) {
  for (int level = 0; level < static_cast<int>(ContentLibrary::Get().Patterns().size()); ++level) {
    SCOPED_TRACE("pattern " + std::to_string(level));
    std::string name = "pattern" + std::to_string(level);
    DataAtLevel(name, level);
    Image shadowed = Run(ContentLibrary::AssetsDir(), name, true, "standard");
    if (code != engine::Runner::EXIT_OK && NoGl()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    ASSERT_EQ(code, engine::Runner::EXIT_OK);
    DataAtLevel(name + "-plain", level);
    Image plain = Run(AssetsWithoutGroundShadow(), name + "-plain", true, "standard");
    ASSERT_EQ(code, engine::Runner::EXIT_OK);
    ASSERT_EQ(plain.rgb.size(), shadowed.rgb.size());
    int darker = 0, asShadow = 0;
    long rows = 0;
    for (int i = 0; i < shadowed.width * shadowed.height; ++i) {
      float with = shadowed.Luma(i), without = plain.Luma(i);
      if (without < 30.0f || with > without * 0.9f) continue;
      ++darker;
      rows += i / shadowed.width;
      // The shadow takes away a third of the light: not a black block.
      if (with > without * 0.5f) ++asShadow;
    }
    EXPECT_GT(darker, 600) << "a visible shadow";
    EXPECT_GT(asShadow, darker * 9 / 10) << "darkened as a shadow darkens";
    // The car drives in the lower half of the portrait frame, and its shadow lies with it.
    EXPECT_GT(rows / std::max(darker, 1), shadowed.height / 2);
  }
}

// The first pattern's clouds drift high over the road, where the portrait camera shows them
// only at the top of the screen: under way, the HUD's band there is the same with them or
// without, while the rest of the frame is the same run. They are seen by their shadows on
// the ground below the band, which darken it as a shadow does, not to black.
TEST_F(PipelineChoiceTest, CloudsStayOutOfTheHudsBand) {
  int shaded = 0, blackened = 0;
  for (int seconds : {2, 4, 6, 10}) {
    SCOPED_TRACE(std::to_string(seconds) + " s under way");
    std::string name = "clouds" + std::to_string(seconds);
    Image clouds = Run(ContentLibrary::AssetsDir(), name, true, "standard", seconds);
    if (code != engine::Runner::EXIT_OK && NoGl()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    ASSERT_EQ(code, engine::Runner::EXIT_OK);
    // The content is read once a process: read it again from the copy, and after it.
    ContentLibrary::Reset();
    Image plain = Run(AssetsWithoutClouds(), name + "-plain", true, "standard", seconds);
    ContentLibrary::Reset();
    ASSERT_EQ(code, engine::Runner::EXIT_OK);
    ASSERT_EQ(plain.rgb.size(), clouds.rgb.size());
    int band = clouds.height / 5, differing = 0;
    for (int i = 0; i < clouds.width * band; ++i) differing += std::abs(clouds.Luma(i) - plain.Luma(i)) > 6.0f;
    EXPECT_LT(differing, clouds.width / 4) << differing << " pixels of the band differ";
    for (int i = clouds.width * band; i < clouds.width * clouds.height; ++i) {
      float with = clouds.Luma(i), without = plain.Luma(i);
      shaded += with < without * 0.93f;
      blackened += with < without * 0.4f;
    }
  }
  EXPECT_GT(shaded, 540 * 960 / 30) << "the clouds' shadows on the ground";
  EXPECT_LT(blackened, shaded / 20);
}

}  // namespace
}  // namespace game::testing
