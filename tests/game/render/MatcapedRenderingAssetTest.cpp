// The render configuration: the shipped resource read anew on every access, tier 3 at the
// start, tier switching with its log line and the standard pipeline's scale, tiers outside
// the patterns, unusable files, and the filter event.
#include "game/render/MatcapedRenderingAsset.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/StandardPipelineAsset.h"
#include "game/content/ContentLibrary.h"
#include "game/render/MatcapShaders.h"

namespace game::testing {
namespace {

class MatcapedRenderingAssetTest : public engine::testing::EngineFixture {
 public:
  // Log memory outlasts a test, so it is emptied here to keep lines of earlier tests out of the
  // counts.
  MatcapedRenderingAssetTest() { engine::Log::ClearMemory(); }

  // Creates the folder if needed and overwrites a file of the same name. The stream is a temporary
  // that closes at the end of its statement, so the text is on disk before the path is returned.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dataDir);
    auto file = dataDir / name;
    std::ofstream(file) << text;
    return file;
  }

  // Four tiers whose render scales tell them apart.
  static std::string FourTiers() {
    // Tier 0 gets 0.4 and tier 3 gets 1.0, so a scale read back tells which pattern was used. The
    // comma is added only once there is something before it.
    std::string patterns;
    for (float scale : {0.4f, 0.6f, 0.8f, 1.0f})
      patterns += std::string(patterns.empty() ? "" : ",") + R"({"renderScale": )" + std::to_string(scale) + "}";
    return R"({"bloomShader": "MyShader/Bloom", "graphicsPatterns": [)" + patterns + "]}";
  }
};

TEST_F(MatcapedRenderingAssetTest, ShippedResourceStartsAtTierThree) {
  auto config = MatcapedRenderingAsset::Instance();
  // Stops the test if there are fewer than four patterns, because index 3 is read below.
  ASSERT_GE(config->CountPatterns(), 4);
  EXPECT_EQ(config->Tier(), 3);
  EXPECT_EQ(config->Pattern(), config->graphicsPatterns[3]);
  ASSERT_TRUE(config->bloomShader);
  EXPECT_EQ(config->bloomShader->Name(), MatcapShaders::BLOOM);
  // It has to be the same object the renderer draws with, otherwise a scale set by SetGraphics
  // would not reach the standard pipeline.
  EXPECT_EQ(config->asset, engine::Renderer::Current().StandardAsset());
  EXPECT_FALSE(engine::Log::Contains("plain patterns"));
}

TEST_F(MatcapedRenderingAssetTest, EveryAccessReadsTheResourceAgain) {
  auto assets = dataDir / "assets";
  std::filesystem::create_directories(assets / "Config");
  std::ofstream(assets / "Config" / "MatcapRendering.json") << FourTiers();
  ::setenv("TOWLINE_ASSETS_DIR", assets.c_str(), 1);
  // Read while the file still holds the four tiers, where tier 3 has scale 1.0.
  auto first = MatcapedRenderingAsset::Instance();
  // Only tier 3 differs from the rest here, so reading 0.25 shows both that the file was read
  // again and that the new object starts at tier 3.
  std::ofstream(assets / "Config" / "MatcapRendering.json") << R"({"bloomShader": "MyShader/Bloom", "graphicsPatterns": [
    {"renderScale": 0.5}, {"renderScale": 0.5}, {"renderScale": 0.5}, {"renderScale": 0.25}]})";
  auto second = MatcapedRenderingAsset::Instance();
  ::unsetenv("TOWLINE_ASSETS_DIR");
  EXPECT_NE(first, second);
  // The earlier object keeps the values it was loaded with; a later read does not change it.
  EXPECT_FLOAT_EQ(first->Pattern().renderScale, 1.0f);
  EXPECT_FLOAT_EQ(second->Pattern().renderScale, 0.25f);
}

TEST_F(MatcapedRenderingAssetTest, SetGraphicsLogsAndScalesTheStandardPipeline) {
  auto config = MatcapedRenderingAsset::Load(Write("tiers.json", FourTiers()));
  config->SetGraphics(1);
  EXPECT_EQ(config->Tier(), 1);
  EXPECT_FLOAT_EQ(config->Pattern().renderScale, 0.6f);
  EXPECT_FLOAT_EQ(engine::Renderer::Current().StandardAsset()->renderScale, 0.6f);
  EXPECT_EQ(engine::Log::CountContaining("Setting 1 graphics"), 1);
}

TEST_F(MatcapedRenderingAssetTest, TierOutsideThePatternsIsClampedWithAWarning) {
  // 9 lies far above the last index 3, 4 is the first index past it, and -2 lies below the first,
  // so it goes to 0.
  struct Case {
    int asked, kept;
  } cases[] = {{9, 3}, {-2, 0}, {4, 3}};
  auto config = MatcapedRenderingAsset::Load(Write("tiers.json", FourTiers()));
  for (auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // Asking for 9 and for 4 both log "Setting 3 graphics", so without clearing, the line of one
    // case could satisfy another.
    engine::Log::ClearMemory();
    config->SetGraphics(c.asked);
    EXPECT_EQ(config->Tier(), c.kept);
    EXPECT_EQ(config->Pattern(), config->graphicsPatterns[static_cast<size_t>(c.kept)]);
    // The warning names the tier asked for, while the line checked next names the tier kept.
    EXPECT_TRUE(engine::Log::Contains("Graphics tier " + std::to_string(c.asked) + " is outside the 4 stored patterns"));
    EXPECT_TRUE(engine::Log::Contains("Setting " + std::to_string(c.kept) + " graphics"));
  }
}

TEST_F(MatcapedRenderingAssetTest, FewerPatternsThanTheStartingTierDrawTheLastOnceWarned) {
  auto config = MatcapedRenderingAsset::Load(
      Write("two.json", R"({"bloomShader": "MyShader/Bloom", "graphicsPatterns": [{"renderScale": 0.5}, {"renderScale": 0.7}]})"));
  // Unlike with SetGraphics, the starting tier is not moved into range: Tier() stays 3 and
  // Pattern() falls back to the last pattern, index 1 with scale 0.7.
  EXPECT_EQ(config->Tier(), 3);
  EXPECT_FLOAT_EQ(config->Pattern().renderScale, 0.7f);
  EXPECT_FLOAT_EQ(config->Pattern().renderScale, 0.7f);
  // Pattern() was read twice above, so a count of one shows that the warning is not repeated on
  // each read.
  EXPECT_EQ(engine::Log::CountContaining("Graphics tier 3 is outside the 2 stored patterns"), 1);
}

TEST_F(MatcapedRenderingAssetTest, PatternFieldsAreReadAsStored) {
  auto config = MatcapedRenderingAsset::Load(Write("one.json", R"({"bloomShader": "MyShader/Bloom", "srpbUse": false,
    "graphicsPatterns": [{"useBloom": true, "useExtraRenderForBloomBlicks": true, "renderScale": 0.75, "nativeScale": 0.5,
      "useFog": false, "drawLayers": "0x00000101", "useShadows": true, "useDoubleShadows": true,
      "shadowMapResolution": {"x": 300.5, "y": 200}}]})"));
  // The values are given in the order the fields are declared, so reordering GraphicsPattern
  // breaks this line. The mask is stored as hexadecimal text, and 0x101 sets bits 0 and 8.
  GraphicsPattern expected{true, true, 0.75f, 0.5f, false, 0x101u, true, true, {300.5f, 200.0f}};
  EXPECT_EQ(config->graphicsPatterns, std::vector<GraphicsPattern>{expected});
  EXPECT_FALSE(config->srpbUse);
}

TEST_F(MatcapedRenderingAssetTest, UnusableFileFallsBackToPlainPatternsWithAClearLine) {
  // Each row breaks one thing, and `reason` is the part of the log line that names it, down to the
  // index and field of a bad pattern.
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* reason;
  } cases[] = {
      {"missing file", nullptr, "cannot be opened"},
      {"broken JSON", "{\"graphicsPatterns\": [", "is not valid JSON"},
      {"no patterns", R"({"bloomShader": "MyShader/Bloom", "graphicsPatterns": []})", "graphicsPatterns"},
      {"unknown shader", R"({"bloomShader": "Nope", "graphicsPatterns": [{"renderScale": 1}]})", "no shader is named 'Nope'"},
      {"bad layer mask", R"({"bloomShader": "MyShader/Bloom", "graphicsPatterns": [{"renderScale": 1, "drawLayers": "all"}]})",
       "graphicsPatterns[0].drawLayers"},
      {"scale out of range", R"({"bloomShader": "MyShader/Bloom", "graphicsPatterns": [{"renderScale": 0}]})",
       "graphicsPatterns[0].renderScale"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearMemory();
    auto file = c.text ? Write("bad.json", c.text) : dataDir / "absent.json";
    // Load returns a usable configuration even on failure, so callers get four default patterns
    // and a bloom shader, also when the file names an unknown shader.
    auto config = MatcapedRenderingAsset::Load(file);
    EXPECT_TRUE(engine::Log::Contains(c.reason));
    EXPECT_TRUE(engine::Log::Contains(file.string()));
    EXPECT_TRUE(engine::Log::Contains("plain patterns"));
    EXPECT_EQ(config->graphicsPatterns, std::vector<GraphicsPattern>(4, GraphicsPattern{}));
    EXPECT_TRUE(config->bloomShader);
  }
}

TEST_F(MatcapedRenderingAssetTest, SetFilterReachesTheHandlerOnlyWhenThereIsOne) {
  auto config = MatcapedRenderingAsset::Load(Write("tiers.json", FourTiers()));
  // With no handler added the call does nothing, and it is not repeated to one added later:
  // `heard` below holds only the two calls that follow.
  config->SetFilter(true, 0.3f);
  std::vector<std::pair<bool, float>> heard;
  config->ChangedFilter.Add([&](bool filter, float value) { heard.emplace_back(filter, value); });
  config->SetFilter(true, 0.3f);
  config->SetFilter(false, 0.9f);
  EXPECT_EQ(heard, (std::vector<std::pair<bool, float>>{{true, 0.3f}, {false, 0.9f}}));
}

// Uses the render fixture for its recording device, and leaves the matcap pipeline uninstalled so
// that the standard one draws.
class StandardScaleTest : public engine::testing::RenderFixture {};

TEST_F(StandardScaleTest, StandardPipelineDrawsAtTheScaleSetGraphicsGivesIt) {
  auto config = MatcapedRenderingAsset::Instance();
  // Changes tier 1 in memory only. Half of the 540x960 screen gives the 270x480 target expected
  // below.
  config->graphicsPatterns[1].renderScale = 0.5f;
  MakeCamera("Main", {0, 0, -10}, "MainCamera");
  MakeCube("Car", {0, 0, 0}, Lit());
  // Passes the scale on to the renderer's standard asset, so it has to come before the frame is
  // drawn.
  config->SetGraphics(1);
  Step();
  std::vector<std::string> lines = device->Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "GetTemporaryRT _StandardScaledTarget 270x480 depth 24 bilinear");
  EXPECT_EQ(lines[2], "SetRenderTarget _StandardScaledTarget");
  // The sky blit is searched for anywhere in the list, so its place among the draws is left open.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Blit Screen -> _StandardScaledTarget with Hidden/Sky pass 0"), lines.end());
  EXPECT_EQ(lines.back(), "Blit _StandardScaledTarget -> CameraTarget");
}

}  // namespace
}  // namespace game::testing
