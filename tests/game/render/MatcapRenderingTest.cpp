// The matcap pipeline on the recording backend: the whole frame in order with double shadows,
// the shadow atlas cells and matrices, the keyword table across pattern changes, the offscreen
// target's size, other cameras, the bloom chain and the filter handler.
#include <gtest/gtest.h>

#include "engine/render/GraphicsSettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/RenderFixture.h"
#include "game/render/MatcapRendering.h"
#include "game/render/MatcapShaders.h"
#include "game/render/MatcapedRenderingAsset.h"

namespace game::testing {
namespace {

using engine::Camera;
using engine::Ref;
using engine::Renderer;
using engine::Shader;
using Lines = std::vector<std::string>;

// Resolved during static initialisation, before any fixture exists, so PropertyToId has to work
// without a renderer.
const int SHADOW_VP = Shader::PropertyToId("_ShadowVP");
const int SHADOW_VP1 = Shader::PropertyToId("_ShadowVP1");

// Tests edit the pattern through Current(), build the scene, call Install() and then read the
// device calls of one frame from Frame(). The shadow resolution has to be final before
// MakeScene(), because the shadow cameras take their aspect from it when they are made.
class MatcapRenderingTest : public engine::testing::RenderFixture {
 public:
  MatcapRenderingTest() {
    // The shaders have to be registered before Find can look the bloom shader up by name.
    MatcapShaders::Register();
    asset->bloomShader = Shader::Find(MatcapShaders::BLOOM);
    // Current() indexes pattern 3 unchecked, so four patterns must exist before it is first
    // called.
    asset->graphicsPatterns.assign(4, GraphicsPattern{});
    Current().shadowMapResolution = {256, 128};
    Current().renderScale = 0.5f;
  }

  // The pattern of tier 3, the tier a fresh configuration starts at.
  GraphicsPattern& Current() { return asset->graphicsPatterns[3]; }

  // The renderer owns the pipeline, while the asset stays shared with the fixture. A pattern
  // edited after this call therefore shows in the next frame.
  void Install() { Renderer::Current().SetPipeline(std::make_unique<MatcapRendering>(asset)); }

  // Looking straight down from 10 m above `under`, seeing a 4 m square.
  Ref<Camera> MakeShadowCamera(const std::string& name, glm::vec3 under) {
    auto camera = MakeCamera(name, under + glm::vec3(0, 10, 0), "ShadowCamera");
    // A pitch of 90 degrees points the view straight down and leaves the image's vertical along z.
    // The half height of 2 then covers 2 m either way in z, so a camera above the car misses the
    // trailer 6 m away and each shadow pass draws one cube.
    camera->GetTransform().SetRotation(engine::Euler(90, 0, 0));
    camera->orthographic = true;
    camera->orthographicSize = 2;
    // A negative depth puts the shadow cameras before the main one, so the atlas is filled before
    // the scene samples it.
    camera->depth = -10;
    // The resolution has float components, so this division keeps its fraction. 256 by 128 gives
    // 2, the shape of one atlas cell.
    camera->SetAspect(Current().shadowMapResolution.x / Current().shadowMapResolution.y);
    return camera;
  }

  // Car and trailer 6 m apart, each under its own shadow camera, and the main camera behind.
  void MakeScene() {
    MakeCube("Car", {0, 0, 0}, Lit());
    MakeCube("Trailer", {0, 0, -6}, Lit());
    shadow0 = MakeShadowCamera("Shadow0", {0, 0, 0});
    shadow1 = MakeShadowCamera("Shadow1", {0, 0, -6});
    main = MakeCamera("Main", {0, 4, -16}, "MainCamera");
    main->GetTransform().LookAt({0, 0, -3});
  }

  // Clearing first leaves just this frame's calls in the result, without those of Install() or of
  // earlier frames.
  Lines Frame() {
    device->ClearCalls();
    Step();
    return device->Lines();
  }

  // Keeps the matching lines in recorded order. The result is empty when none match, which tests
  // use to show that a call was not made.
  static Lines Starting(const Lines& lines, const std::string& prefix) {
    Lines kept;
    for (auto& line : lines)
      if (line.starts_with(prefix)) kept.push_back(line);
    return kept;
  }

  // The atlas cell a shadow matrix maps into: the matrix with the camera's own clip space
  // taken off.
  static glm::mat4 CellOf(int id, const Camera& camera) {
    // A matrix that was not set gives a zero cell, so the caller's comparisons fail with numbers
    // instead of a null pointer being followed.
    const glm::mat4* matrix = Renderer::Current().Globals().Matrix(id);
    if (!matrix) return glm::mat4(0.0f);
    // The shadow matrix is cell * projection * view, so multiplying by the inverse of projection *
    // view on the right leaves the cell. This holds only while the camera stands where it stood
    // when the frame was drawn.
    return *matrix * glm::inverse(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
  }

  static bool Keyword(const std::string& name) { return Shader::IsKeywordEnabled(name); }

  std::shared_ptr<MatcapedRenderingAsset> asset = std::make_shared<MatcapedRenderingAsset>();
  Ref<Camera> shadow0, shadow1, main;
};

// Compares the complete call list, so an added, dropped or moved call anywhere in the frame fails
// here. The numbers follow from the 256x128 resolution: two cells side by side make the 512 wide
// atlas, and the second viewport starts at x 256. The scissor leaves 4 pixels free at the left and
// right of each cell, so it is 248 wide and starts at 4 and at 260. The trailer comes before the
// car in the scene pass because it is nearer to the main camera at z -16.
TEST_F(MatcapRenderingTest, DoubleShadowFrameInOrder) {
  Current().useShadows = true;
  Current().useDoubleShadows = true;
  MakeScene();
  Install();
  EXPECT_EQ(Frame(), (Lines{
                         "DisableKeyword USE_SHADOWS",
                         "EnableKeyword USE_DOUBLE_SHADOWS",
                         "GetTemporaryRT _ShadowMap 512x128 R8 depth 0 point",
                         "SetGlobalMatrix _ShadowVP",
                         "SetGlobalMatrix _ShadowVP1",
                         "SetRenderTarget _ShadowMap",
                         "ClearRenderTarget depth colour (1, 0, 0, 1) 1",
                         "BeginSample Render Shadow Camera",
                         "SetupCamera Shadow0",
                         "SetRenderTarget _ShadowMap",
                         "SetViewport (0, 0, 256, 128)",
                         "EnableScissorRect (4, 0, 248, 128)",
                         "DrawRenderers 1 Car",
                         "DisableScissorRect",
                         "EndSample Render Shadow Camera",
                         "BeginSample Render Shadow Camera",
                         "SetupCamera Shadow1",
                         "SetRenderTarget _ShadowMap",
                         "SetViewport (256, 0, 256, 128)",
                         "EnableScissorRect (260, 0, 248, 128)",
                         "DrawRenderers 1 Trailer",
                         "DisableScissorRect",
                         "EndSample Render Shadow Camera",
                         "SetupCamera Main",
                         "SetRenderTarget CameraTarget",
                         "ClearRenderTarget depth colour (0.18, 0.18, 0.18, 1) 1",
                         // the screen clear is still in the buffer and runs once more
                         "SetRenderTarget CameraTarget",
                         "ClearRenderTarget depth colour (0.18, 0.18, 0.18, 1) 1",
                         "GetTemporaryRT _RenderTextureMatcap 270x480 depth 24 point",
                         "SetRenderTarget _RenderTextureMatcap",
                         "ClearRenderTarget depth colour (0.18, 0.18, 0.18, 1) 1",
                         "DrawRenderers 2 Trailer Car",
                         "Blit _RenderTextureMatcap -> CameraTarget",
                     }));
  // The loop checks nothing if no line matches, but the full list above already requires this
  // line.
  for (auto& call : device->Calls())
    if (call.line == "DrawRenderers 1 Car") {
      // The cube was made with a lit material, so this shows that the shadow pass draws it with
      // the shadow shader instead.
      EXPECT_EQ(call.items[0].material->GetShader()->Name(), MatcapShaders::SHADOW_CAST);
    }
  // Scale 0.25 and offsets 0.25 and 0.75 in x put each camera into its half of the atlas.
  glm::mat4 first = CellOf(SHADOW_VP, *shadow0), second = CellOf(SHADOW_VP1, *shadow1);
  // glm indexes by column first, so [0][0] is the x scale and [3][0] the x offset. Clip x from -1
  // to 1 becomes 0 to 0.5 with offset 0.25, and 0.5 to 1 with offset 0.75.
  EXPECT_NEAR(first[0][0], 0.25f, 1e-4f);
  EXPECT_NEAR(first[3][0], 0.25f, 1e-4f);
  EXPECT_NEAR(second[0][0], 0.25f, 1e-4f);
  EXPECT_NEAR(second[3][0], 0.75f, 1e-4f);
  for (const glm::mat4& cell : {first, second}) {
    // Scale and offset of 0.5 take y and depth from -1..1 to 0..1, the same for both cells since
    // they differ only in x.
    EXPECT_NEAR(cell[1][1], 0.5f, 1e-4f);
    EXPECT_NEAR(cell[3][1], 0.5f, 1e-4f);
    EXPECT_NEAR(cell[2][2], 0.5f, 1e-4f);
    EXPECT_NEAR(cell[3][2], 0.5f, 1e-4f);
  }
  // The temporary atlas is the global texture the scene shaders sample.
  auto* atlas = Renderer::Current().Globals().Texture(Shader::PropertyToId("_ShadowMap"));
  // Stops the test here on null, since the next line follows the pointer.
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->target.Describe(), "_ShadowMap");
}

// The double flag keeps its default, and the scene still holds two shadow cameras. Shadow1 must
// then leave no trace: no setup, no sample, no second matrix and no second cell in the atlas
// width.
TEST_F(MatcapRenderingTest, SingleShadowsDrawOnlyTheFirstShadowCameraIntoOneCell) {
  Current().useShadows = true;
  MakeScene();
  Install();
  Lines lines = Frame();
  EXPECT_EQ(Starting(lines, "GetTemporaryRT _Shadow"), (Lines{"GetTemporaryRT _ShadowMap 256x128 R8 depth 0 point"}));
  EXPECT_EQ(Starting(lines, "SetGlobalMatrix"), (Lines{"SetGlobalMatrix _ShadowVP"}));
  EXPECT_EQ(Starting(lines, "SetupCamera"), (Lines{"SetupCamera Shadow0", "SetupCamera Main"}));
  EXPECT_EQ(Starting(lines, "BeginSample"), (Lines{"BeginSample Render Shadow Camera"}));
  EXPECT_EQ(Renderer::Current().Globals().Matrix(SHADOW_VP1), nullptr);
  glm::mat4 cell = CellOf(SHADOW_VP, *shadow0);
  // With one cell the x scale and offset are both 0.5, so clip x from -1 to 1 spans the whole
  // atlas, 0 to 1.
  EXPECT_NEAR(cell[0][0], 0.5f, 1e-4f);
  EXPECT_NEAR(cell[3][0], 0.5f, 1e-4f);
  EXPECT_TRUE(Keyword("USE_SHADOWS"));
  EXPECT_FALSE(Keyword("USE_DOUBLE_SHADOWS"));
}

// The keyword follows the pattern alone, while the atlas and its matrix also need a shadow camera.
// Shaders can therefore run with USE_SHADOWS on although no shadow matrix was set.
TEST_F(MatcapRenderingTest, ShadowsWithoutAShadowCameraMakeNoAtlas) {
  Current().useShadows = true;
  MakeCube("Car", {0, 0, 0}, Lit());
  MakeCamera("Main", {0, 0, -10}, "MainCamera");
  Install();
  Lines lines = Frame();
  EXPECT_EQ(Starting(lines, "EnableKeyword"), (Lines{"EnableKeyword USE_SHADOWS"}));
  EXPECT_TRUE(Starting(lines, "GetTemporaryRT _ShadowMap").empty());
  EXPECT_TRUE(Starting(lines, "SetGlobalMatrix").empty());
  EXPECT_EQ(Renderer::Current().Globals().Matrix(SHADOW_VP), nullptr);
  EXPECT_TRUE(Keyword("USE_SHADOWS"));
}

TEST_F(MatcapRenderingTest, ShadowKeywordsFollowThePatternFromFrameToFrame) {
  // One pattern state: `on` goes to useShadows and `twice` to useDoubleShadows. The "off" case
  // shows that `twice` without `on` enables neither keyword.
  struct Shadows {
    bool on, twice;
  };
  // Each case draws one frame with `first` and one with `second`, and the last two flags are the
  // keywords expected after both. Two frames are needed because the outcome can depend on what the
  // earlier one left on: single alone ends with one keyword, single after double with two.
  struct Case {
    const char* name;
    Shadows first, second;
    bool useShadows, useDoubleShadows;
  } cases[] = {
      {"off", {false, false}, {false, true}, false, false},
      {"single", {false, false}, {true, false}, true, false},
      {"double", {false, false}, {true, true}, false, true},
      // single only enables its own keyword: the double one stays on beside it
      {"double then single", {true, true}, {true, false}, true, true},
      {"double then off", {true, true}, {false, false}, false, false},
      {"single then double", {true, false}, {true, true}, false, true},
  };
  MakeScene();
  Install();
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keywords are global and outlast a case, so both are switched off to give each case the same
    // start.
    Shader::DisableKeyword("USE_SHADOWS");
    Shader::DisableKeyword("USE_DOUBLE_SHADOWS");
    for (Shadows step : {c.first, c.second}) {
      Current().useShadows = step.on;
      Current().useDoubleShadows = step.twice;
      Frame();
    }
    EXPECT_EQ(Keyword("USE_SHADOWS"), c.useShadows);
    EXPECT_EQ(Keyword("USE_DOUBLE_SHADOWS"), c.useDoubleShadows);
  }
}

TEST_F(MatcapRenderingTest, OffscreenTargetFollowsTheRenderScaleNotTheScreen) {
  MakeCamera("Main", {0, 0, -10}, "MainCamera");
  Install();
  auto sceneTarget = [&] { return Starting(Frame(), "GetTemporaryRT _RenderTextureMatcap"); };
  EXPECT_EQ(sceneTarget(), (Lines{"GetTemporaryRT _RenderTextureMatcap 270x480 depth 24 point"}));
  auto bigger = std::make_unique<engine::RecordingDevice>(glm::ivec2(1080, 1920));
  // The pointer is taken before the move empties `bigger`. Frame() reads through `device`, so it
  // has to point at the new recorder, not the one just replaced.
  device = bigger.get();
  Renderer::Current().AttachDevice(std::move(bigger));
  // The screen is now 1080x1920, yet the size stays as it was made, because the scale has not
  // changed.
  EXPECT_EQ(sceneTarget(), (Lines{"GetTemporaryRT _RenderTextureMatcap 270x480 depth 24 point"}));
  auto bloomBefore = MatcapRendering::_bloomMaterial;
  Current().renderScale = 0.75f;
  // A changed scale makes the size anew from the current screen: 0.75 of 1080x1920 is 810x1440.
  // The bloom material is replaced along with it.
  EXPECT_EQ(sceneTarget(), (Lines{"GetTemporaryRT _RenderTextureMatcap 810x1440 depth 24 point"}));
  EXPECT_NE(MatcapRendering::_bloomMaterial, bloomBefore);
}

// Neither camera gets an offscreen target, a scaled size or a final blit; the clear and the draw
// go straight to the screen or to the camera's own texture.
TEST_F(MatcapRenderingTest, CamerasWithoutTheMainOrShadowTagDrawStraightIntoTheirTarget) {
  MakeCube("Car", {0, 0, 0}, Lit());
  auto plain = MakeCamera("Plain", {0, 0, -10});
  plain->clearFlags = engine::CameraClearFlags::SolidColor;
  plain->backgroundColor = {0, 0, 1, 1};
  auto blank = MakeCamera("Blank", {0, 0, -10}, "");
  // Clearing depth alone leaves the colour out of the recorded clear, unlike the solid colour of
  // the other camera.
  blank->clearFlags = engine::CameraClearFlags::Depth;
  blank->targetTexture = std::make_shared<engine::RenderTexture>(64, 64);
  // The higher depth makes Blank draw after Plain, which fixes the order of the expected lines.
  blank->depth = 1;
  Install();
  EXPECT_EQ(Frame(), (Lines{
                         "DisableKeyword USE_SHADOWS",
                         "DisableKeyword USE_DOUBLE_SHADOWS",
                         "SetRenderTarget Screen",
                         "ClearRenderTarget depth colour (0, 0, 1, 1) 1",
                         "SetupCamera Plain",
                         "DrawRenderers 1 Car",
                         "SetRenderTarget RenderTexture#" + std::to_string(blank->targetTexture->Id()),
                         "ClearRenderTarget depth 1",
                         "SetupCamera Blank",
                         "DrawRenderers 1 Car",
                     }));
}

// Each level halves the one before and drops the fraction: 270x480 gives 135x240, 67x120, 33x60
// and 16x30. Pass 0 makes the first level, pass 1 the smaller ones, pass 2 goes back up and pass 3
// writes to the camera. On the way up a level is released only after it has been read.
TEST_F(MatcapRenderingTest, BloomRunsAFourLevelChainFromTheFirstFrame) {
  Current().useBloom = true;
  MakeCamera("Main", {0, 0, -10}, "MainCamera");
  Install();
  Lines lines = Frame();
  auto from = std::find(lines.begin(), lines.end(), "BeginSample Render Bloom");
  ASSERT_NE(from, lines.end());
  // Comparing through to the end shows that the pass 3 blit closes the frame, with no plain blit
  // of the scene after it.
  EXPECT_EQ(Lines(from, lines.end()),
            (Lines{
                "BeginSample Render Bloom",
                "SetGlobalTexture _SourceTex _RenderTextureMatcap",
                "EndSample Render Bloom",
                "BeginSample Downsample Textures",
                "GetTemporaryRT _BloomMip1 135x240 depth 0 bilinear",
                "Blit _RenderTextureMatcap -> _BloomMip1 with MyShader/Bloom pass 0",
                "GetTemporaryRT _BloomMip2 67x120 depth 0 bilinear",
                "Blit _BloomMip1 -> _BloomMip2 with MyShader/Bloom pass 1",
                "GetTemporaryRT _BloomMip3 33x60 depth 0 bilinear",
                "Blit _BloomMip2 -> _BloomMip3 with MyShader/Bloom pass 1",
                "GetTemporaryRT _BloomMip4 16x30 depth 0 bilinear",
                "Blit _BloomMip3 -> _BloomMip4 with MyShader/Bloom pass 1",
                "EndSample Downsample Textures",
                "BeginSample Upsample Textures",
                "Blit _BloomMip4 -> _BloomMip3 with MyShader/Bloom pass 2",
                "ReleaseTemporaryRT _BloomMip4",
                "Blit _BloomMip3 -> _BloomMip2 with MyShader/Bloom pass 2",
                "ReleaseTemporaryRT _BloomMip3",
                "Blit _BloomMip2 -> _BloomMip1 with MyShader/Bloom pass 2",
                "ReleaseTemporaryRT _BloomMip2",
                "EndSample Upsample Textures",
                "Blit _BloomMip1 -> CameraTarget with MyShader/Bloom pass 3",
            }));
}

TEST_F(MatcapRenderingTest, PatternForcesLayersFogAndBatching) {
  // Only bit 0 is set, so OtherLayer, made on layer 8, falls outside the mask.
  Current().drawLayers = 1u << 0;
  Current().useFog = false;
  asset->srpbUse = false;
  // Fog and batching are switched on first, so finding them off at the end proves that the
  // pipeline forced them.
  engine::RenderSettings::SetFog(true);
  engine::GraphicsSettings::SetPipelineBatching(true);
  MakeCube("Near", {0, 0, 0}, Lit());
  MakeCube("OtherLayer", {0, 0, 3}, Lit(), 8);
  MakeCamera("Main", {0, 0, -10}, "MainCamera");
  Install();
  // The mask is forced after culling, so it shows from the next frame.
  EXPECT_EQ(Starting(Frame(), "DrawRenderers"), (Lines{"DrawRenderers 2 Near OtherLayer"}));
  EXPECT_EQ(Starting(Frame(), "DrawRenderers"), (Lines{"DrawRenderers 1 Near"}));
  EXPECT_FALSE(engine::RenderSettings::Fog());
  EXPECT_FALSE(engine::GraphicsSettings::PipelineBatching());
}

// The event goes straight from the asset to the installed pipeline, so no frame has to be drawn.
// The four cases cover each pairing of the keyword's earlier state with the wanted one.
TEST_F(MatcapRenderingTest, FilterEventSetsTheRatioAndSwitchesTheKeywordOnlyWhenNeeded) {
  struct Case {
    bool enabledBefore, filter;
  } cases[] = {{false, true}, {true, true}, {true, false}, {false, false}};
  Install();
  const int ratio = Shader::PropertyToId("_ColorCoof");
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.enabledBefore) + " " + std::to_string(c.filter));
    c.enabledBefore ? Shader::EnableKeyword("FilterOn") : Shader::DisableKeyword("FilterOn");
    // Taken after the keyword has been prepared, so only what SetFilter changes is counted.
    uint64_t before = Renderer::Current().Globals().Version();
    asset->SetFilter(c.filter, 0.4f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(ratio), 0.4f);
    EXPECT_EQ(Keyword("FilterOn"), c.filter);
    // Only the ratio changed when the keyword was already as wanted.
    if (c.enabledBefore == c.filter) {
      EXPECT_EQ(Renderer::Current().Globals().Version(), before + 1);
    }
  }
}

TEST_F(MatcapRenderingTest, DisposedOrReplacedPipelineStopsListeningAndDrawing) {
  MakeCamera("Main", {0, 0, -10}, "MainCamera");
  auto pipeline = std::make_unique<MatcapRendering>(asset);
  // Ownership moves to the renderer below, so this plain pointer is valid only until another
  // pipeline is set.
  MatcapRendering* installed = pipeline.get();
  Renderer::Current().SetPipeline(std::move(pipeline));
  EXPECT_EQ(asset->ChangedFilter.Count(), 1);
  // Disposing drops the subscription while the pipeline is still installed, and the next frame
  // then sets up no camera.
  installed->Dispose(true);
  EXPECT_EQ(asset->ChangedFilter.Count(), 0);
  EXPECT_TRUE(Starting(Frame(), "SetupCamera").empty());
  Install();
  // Here nobody calls Dispose directly: taking the pipeline out of the renderer must end the
  // subscription by itself.
  Renderer::Current().SetPipeline(nullptr);
  EXPECT_EQ(asset->ChangedFilter.Count(), 0);
  asset->SetFilter(true, 0.2f);
  EXPECT_FALSE(Keyword("FilterOn"));
}

}  // namespace
}  // namespace game::testing
