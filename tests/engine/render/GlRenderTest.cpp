// The OpenGL backend through SDL's offscreen window: a lit cube, the sky, a ground shadow
// and a canvas quad land on the right pixels, and the screenshot file is written. Skipped
// where no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/runner/Runner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

// One canvas with a single quad in a solid colour over a white atlas texel.
class QuadCanvas : public UiRenderSource {
 public:
  // The four corners run top left, top right, bottom right, bottom left, with y growing downwards.
  // The index list below relies on that order to make two triangles that share the diagonal from
  // corner 0 to corner 2.
  QuadCanvas(glm::vec2 topLeft, glm::vec2 size, glm::vec4 color) {
    atlas.width = atlas.height = 1;
    atlas.rgba = {255, 255, 255, 255};
    atlas.version = 1;
    glm::vec2 p[4] = {topLeft, topLeft + glm::vec2(size.x, 0), topLeft + size, topLeft + glm::vec2(0, size.y)};
    // All four corners use the uv (0.5, 0.5), the middle of the single white texel, so sampling
    // the atlas leaves the vertex colour as it is.
    for (auto& corner : p) list.vertices.push_back({corner, {0.5f, 0.5f}, color});
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({0, 6, {0, 0, -1, -1}});
  }
  // Hands out the address of the member list, as Atlas() does for the atlas, so this object has to
  // outlive every frame drawn from it.
  void CollectCanvases(std::vector<CanvasDraw>& canvases) override { canvases.push_back({nullptr, 0, &list}); }
  const UiAtlas* Atlas() const override { return &atlas; }

  UiAtlas atlas;
  UiDrawList list;
};

// The tests build a scene, run a frame with Step() and read colours back from the window's screen,
// so what they check is the finished image and not the calls that led to it.
class GlRenderTest : public EngineFixture {
 public:
  static constexpr glm::ivec2 SIZE{108, 192};

  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once, so no scene is loaded without a context, and gtest
    // then leaves out the test body as well.
    if (!window.Open(WindowSettings{SIZE, false, true})) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    LoadNow("Gl");
  }

  // Reads back the whole screen and picks one pixel out of it. Rows are stored top first with four
  // bytes per pixel: on a screen 108 wide, Pixel(5, 5) starts at byte (5 × 108 + 5) × 4 = 2180.
  // The position indexes the buffer directly, so it must lie inside the screen.
  glm::ivec4 Pixel(int x, int yFromTop) {
    std::vector<uint8_t> rgba;
    glm::ivec2 size;
    EXPECT_TRUE(Renderer::Current().Device()->ReadScreen(rgba, size));
    size_t at = (static_cast<size_t>(yFromTop) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
  }

  // As a member it is destroyed only after TearDown has run, so the window is still there for the
  // whole test body.
  SdlPlatform window;
};

TEST_F(GlRenderTest, CubeSkyShadowAndCanvasLandOnTheirPixels) {
  // The three sky colours are the same blue, so the sky pixel has one exact value wherever it
  // falls between them.
  RenderSettings::SetSkyColors({0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1});
  RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.5f, 1});
  auto cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // From a height of 4 the far edge of the ground, at z = 20, is 26 units away and appears about
  // 9° below the horizontal. The sky pixel near the top of the image has to look above that edge.
  cameraObject->GetTransform().SetPosition({0, 4, -6});
  cameraObject->GetTransform().LookAt({0, 0, 0});
  auto camera = cameraObject->AddComponent<Camera>();
  // Sunlight falling towards +x: the cube's shadow reaches out on its right.
  auto sun = GameObject::Create("Sun");
  // Equal parts sideways and down make the light fall at 45°. The cube's top is 1 unit high, so
  // its shadow on the ground reaches from the cube's side at x = 0.5 out to x = 1.5.
  sun->GetTransform().SetForward({1, -1, 0});
  sun->AddComponent<Light>()->color = glm::vec4(0.5f, 0.5f, 0.5f, 1);

  auto ground = GameObject::Create("Ground");
  ground->AddComponent<MeshFilter>()->sharedMesh = MeshPrimitives::Plane({40, 40});
  auto green = std::make_shared<Material>("Standard/Lit");
  green->SetColor({0, 1, 0, 1});
  ground->AddComponent<MeshRenderer>()->SetSharedMaterial(green);

  auto cube = GameObject::Create("Cube");
  // Half the cube's height, so that it rests on the ground plane at y = 0.
  cube->GetTransform().SetPosition({0, 0.5f, 0});
  cube->AddComponent<MeshFilter>()->sharedMesh = MeshPrimitives::Box({1, 1, 1});
  auto red = std::make_shared<Material>("Standard/Lit");
  red->SetColor({1, 0, 0, 1});
  auto cubeRenderer = cube->AddComponent<MeshRenderer>();
  cubeRenderer->SetSharedMaterial(red);
  cubeRenderer->castShadows = true;

  QuadCanvas canvas({0, 0}, {20, 20}, {1, 1, 0, 1});
  // The renderer is given a plain pointer to a local object. It has to be taken back at the end of
  // the test, before the canvas goes out of scope.
  Renderer::Current().SetUiSource(&canvas);
  Step();

  // Finds the pixel that shows a world point. Screen points count y from the bottom while Pixel
  // counts rows from the top, hence the flip: y = 0 becomes row 191 of 192.
  auto at = [&](glm::vec3 world) {
    glm::vec3 p = camera->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(p.x), SIZE.y - 1 - static_cast<int>(p.y));
  };
  glm::ivec4 cubeFront = at({0, 0.5f, -0.5f});
  // x = 1.1 lies between the cube's side at 0.5 and the shadow's end at 1.5. The lawn point at x =
  // -3 is on the side the light comes from, clear of the shadow.
  glm::ivec4 shadow = at({1.1f, 0, 0});
  glm::ivec4 lawn = at({-3, 0, 0});
  glm::ivec4 sky = Pixel(SIZE.x / 2, 1);
  glm::ivec4 quad = Pixel(5, 5);
  // Front face: no sunlight on it, half ambient.
  EXPECT_NEAR(cubeFront.x, 128, 8);
  EXPECT_LT(cubeFront.y, 10);
  // Lit grass: 0.5 ambient + 0.5 × cos 45°; the shadow takes away 35 %.
  EXPECT_NEAR(lawn.y, 218, 8);
  // 0.5 + 0.5 × 0.707 gives 0.854, or 218 of 255; 65 % of that is 142.
  EXPECT_NEAR(shadow.y, 142, 8);
  EXPECT_EQ(sky, glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(quad, glm::ivec4(255, 255, 0, 255));
  Renderer::Current().SetUiSource(nullptr);
}

TEST_F(GlRenderTest, CubeAndButtonOfTheUiToolkit) {
  auto camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  camera->GetTransform().SetPosition({0, 0, -4});
  auto cube = GameObject::Create("Cube");
  cube->AddComponent<MeshFilter>()->sharedMesh = MeshPrimitives::Box({1, 1, 1});
  auto unlit = std::make_shared<Material>("Standard/Unlit");
  // Half green comes to 127.5 of 255, which is read back as 128.
  unlit->SetColor({1, 0.5f, 0, 1});
  cube->AddComponent<MeshRenderer>()->SetSharedMaterial(unlit);
  // A button across the lower part of the screen, 600 × 200 reference units under the centre.
  auto canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto rect = RectTransform::Create("ButtonPlay", &canvas->GetTransform());
  rect->SetSizeDelta({600, 200});
  // At a tenth of a pixel per unit the button is 60 × 20 pixels, centred 70 rows below the middle:
  // columns 24 to 84 and rows 156 to 176. The black pixel checked at column 2 is therefore well
  // outside it.
  rect->SetAnchoredPosition({0, -700});
  auto image = rect->GetGameObject().AddComponent<Image>();
  image->SetColor({0, 0, 1, 1});
  rect->GetGameObject().AddComponent<Button>();
  // Has to be set before Step(), which runs the frame with this input; the canvas scale the pixel
  // positions below count on belongs to this size.
  nextInput.screenSize = glm::vec2(SIZE);
  Step();

  EXPECT_EQ(Pixel(SIZE.x / 2, SIZE.y / 2), glm::ivec4(255, 128, 0, 255));  // the cube
  glm::ivec4 button = Pixel(SIZE.x / 2, SIZE.y / 2 + 70);  // 700 units at a tenth of a pixel
  EXPECT_LT(button.x, 40);
  EXPECT_GT(button.z, 200);
  EXPECT_EQ(Pixel(2, SIZE.y / 2 + 70), glm::ivec4(0, 0, 0, 255));  // beside the button
}

TEST_F(GlRenderTest, ScreenshotIsAPngOfTheScreen) {
  auto cameraObject = GameObject::Create("Main Camera");
  auto camera = cameraObject->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {1, 0, 0, 1};
  Step();
  EXPECT_EQ(Pixel(SIZE.x - 1, SIZE.y - 1), glm::ivec4(255, 0, 0, 255));
  // The test does not create the "shots" folder itself; saving has to cope with that.
  auto file = dataDir / "shots" / "frame.png";
  ASSERT_TRUE(Renderer::Current().SaveScreenshot(file));
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison starts
  // at the second byte. The zeroed buffer makes a short or failed read fail here.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(GlRenderTest, RenderTextureTargetIsSampledByAMaterial) {
  auto target = std::make_shared<RenderTexture>(32, 32);
  auto offscreen = GameObject::Create("Mirror Camera")->AddComponent<Camera>();
  offscreen->clearFlags = CameraClearFlags::SolidColor;
  offscreen->backgroundColor = {0, 1, 0, 1};
  offscreen->targetTexture = target;
  // The lower depth puts this camera before the main one, so the target is already green when the
  // main camera's material samples it.
  offscreen->depth = -1;
  auto main = GameObject::Create("Main Camera")->AddComponent<Camera>();
  main->clearFlags = CameraClearFlags::SolidColor;
  // Black here means that green in the middle of the screen can only have come through the
  // texture.
  main->backgroundColor = {0, 0, 0, 1};
  main->GetTransform().SetPosition({0, 0, -2});
  auto screen = GameObject::Create("Screen");
  screen->GetTransform().SetRotation(Euler(-90, 0, 0));  // the plane faces the camera
  screen->AddComponent<MeshFilter>()->sharedMesh = MeshPrimitives::Plane({4, 4});
  auto material = std::make_shared<Material>("Standard/Unlit");
  auto renderer = screen->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(material);
  // The unlit material samples _MainTex: a global texture of that name shows the target,
  // drawn earlier in the same frame by the camera of lower depth.
  Renderer::Current().Globals().SetTexture(Material::MAIN_TEX, RenderTargetIdentifier(target));
  Step();
  EXPECT_EQ(Pixel(SIZE.x / 2, SIZE.y / 2), glm::ivec4(0, 255, 0, 255));
}

// The whole run: `--headless --screenshot FILE` draws the last frame offscreen and writes it.
TEST(HeadlessScreenshotTest, RunnerWritesThePngAfterTheLastFrame) {
  Log::SetStderrEnabled(false);
  // The process id keeps test processes running at the same time out of each other's folders.
  auto dir = std::filesystem::temp_directory_path() / ("towline-shot-" + std::to_string(::getpid()));
  RunOptions options;
  options.headless = true;
  options.frames = 3;
  options.dataDir = dir;
  options.size = {90, 160};
  options.screenshot = dir / "last.png";
  GameHooks hooks;
  // Must be the name registered in the hook below, since the run looks up its first scene by it.
  hooks.startScene = "Shot";
  hooks.registerGame = [] {
    SceneManager::Register("Shot", [](Scene&) {
      auto camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
      camera->clearFlags = CameraClearFlags::SolidColor;
      camera->backgroundColor = {0, 1, 0, 1};
    });
  };
  int code = Runner::Run(options, hooks);
  bool noGl = Log::Contains("No OpenGL 3.3 window") || Log::Contains("No window can be opened");
  // Skips only when the run failed and the log names the missing window or context as well; a run
  // that failed for another reason goes on to the checks and fails there.
  if (code != Runner::EXIT_OK && noGl) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
  EXPECT_EQ(code, Runner::EXIT_OK);
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
