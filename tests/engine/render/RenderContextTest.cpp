// The render-pipeline interface on the recording backend: a small pipeline's commands arrive
// in order, culling keeps what the camera sees, draws are sorted and filtered as asked, and
// command-buffer state changes take effect when submitted.
#include <gtest/gtest.h>

#include "engine/render/CullingParameters.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Draws each camera into a temporary target and copies it to the camera's target.
class TinyPipeline : public RenderPipeline {
 public:
  // Records each camera's work through one reused command buffer and submits once after the last
  // camera. A camera that gives no culling parameters draws nothing, but its begin and end events
  // are still raised as a pair.
  void Render(RenderContext& context, const std::vector<Camera*>& cameras) override {
    for (Camera* camera : cameras) {
      BeginCameraRendering(context, *camera);
      CullingParameters parameters;
      if (camera->TryGetCullingParameters(parameters)) {
        context.SetupCameraProperties(*camera);
        commands.GetTemporaryRT(temp, RenderTargetDescriptor{270, 480, RenderTextureFormat::Default, 24});
        commands.SetRenderTarget(temp);
        commands.ClearRenderTarget(true, true, {0.18f, 0.18f, 0.18f, 1.0f});
        commands.EnableShaderKeyword("USE_SHADOWS");
        // The buffer has to go into the context before DrawRenderers, which is recorded on the
        // context directly; otherwise the draw would come ahead of the target and clear it depends
        // on. Clearing the buffer afterwards keeps the second execution from repeating these
        // commands.
        context.ExecuteCommandBuffer(commands);
        commands.Clear();
        DrawingSettings drawing("ForwardBase", SortingSettings(*camera));
        context.DrawRenderers(context.Cull(parameters), drawing, FilteringSettings{RenderQueueRange::Opaque()});
        commands.Blit(temp, RenderTargetIdentifier::CameraTarget());
        // Released only after the blit has read it, and inside the loop, so the next camera asks
        // for its own target under the same id.
        commands.ReleaseTemporaryRT(temp);
        context.ExecuteCommandBuffer(commands);
        commands.Clear();
      }
      EndCameraRendering(context, *camera);
    }
    context.Submit();
  }

  int temp = Shader::PropertyToId("_Temp");
  CommandBuffer commands;
};

class RenderContextTest : public RenderFixture {};

TEST_F(RenderContextTest, SmallPipelineCommandsArriveInOrder) {
  Renderer::Current().SetPipeline(std::make_unique<TinyPipeline>());
  MakeCamera("Main", {0, 0, -10}, "MainCamera");
  // The cubes are made far one first, so the expected "Near Far" proves sorting by distance: 10
  // and 20 units from the camera at z = -10. The cube at z = -30 is behind the camera and must be
  // culled.
  MakeCube("Far", {0, 0, 10}, Lit());
  MakeCube("Near", {0, 0, 0}, Lit());
  MakeCube("Behind", {0, 0, -30}, Lit());
  int begins = 0, ends = 0;
  Renderer::Current().BeginCameraRendering().Add([&](RenderContext&, Camera&) { ++begins; });
  Renderer::Current().EndCameraRendering().Add([&](RenderContext&, Camera&) { ++ends; });
  Step();
  // Compares the whole recording, so an extra, missing or reordered command fails the test too.
  EXPECT_EQ(device->Lines(), (Lines{
                                 "SetupCamera Main",
                                 "GetTemporaryRT _Temp 270x480 depth 24 point",
                                 "SetRenderTarget _Temp",
                                 "ClearRenderTarget depth colour (0.18, 0.18, 0.18, 1) 1",
                                 "EnableKeyword USE_SHADOWS",
                                 "DrawRenderers 2 Near Far",
                                 "Blit _Temp -> CameraTarget",
                                 "ReleaseTemporaryRT _Temp",
                             }));
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(RenderContextTest, StandardPipelineSortsFiltersAndShadows) {
  auto main = MakeCamera("Main", {0, 0, -10}, "MainCamera");
  // All layers except layer 8, the one HiddenLayer is put on below.
  main->cullingMask = ~(1u << 8);
  // Seen from z = -10 the opaque cubes are at depths 50, 10 and 15 (the car), and the glass ones
  // at 12 and 30. Opaque cubes are expected nearest first, glass farthest first so that it blends
  // over what lies behind.
  MakeCube("OpaqueFar", {0, 0, 40}, Lit());
  MakeCube("OpaqueNear", {0, 0, 0}, Lit());
  MakeCube("GlassNear", {1, 0, 2}, Glass());
  MakeCube("GlassFar", {1, 0, 20}, Glass());
  MakeCube("HiddenLayer", {0, 0, 5}, Lit(), 8);
  MakeCube("OffToTheSide", {500, 0, 5}, Lit());
  MakeCube("Car", {0, 1, 5}, Lit())->castShadows = true;
  Step();
  Lines draws;
  for (auto& line : device->Lines())
    if (line.starts_with("DrawRenderers")) draws.push_back(line);
  // Three draws in this order: opaque, shadow, transparent. The layer mask removes HiddenLayer,
  // and OffToTheSide at x = 500 is outside the view. Only the car has castShadows set, so it is
  // alone in the second draw.
  EXPECT_EQ(draws, (Lines{"DrawRenderers 3 OpaqueNear Car OpaqueFar", "DrawRenderers 1 Car",
                          "DrawRenderers 2 GlassFar GlassNear"}));
  // The shadow pass draws the caster with the shadow material on the ground under it.
  const auto& shadow = device->Calls()[4];
  // The call is picked by a fixed position, so its line is asserted before its items are read; a
  // pipeline with one more step before the shadow stops here.
  ASSERT_EQ(shadow.line, "DrawRenderers 1 Car");
  EXPECT_EQ(shadow.items[0].material->GetShader()->Name(), "Hidden/Planar Shadow");
  // The plane is the up direction followed by its height along it. The car's centre is at y = 1
  // and its lowest vertices half a unit below, which gives 0.5.
  EXPECT_EQ(shadow.items[0].shadowPlane, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
}

// The shadow plane of a root's casters: square to the root's up axis, through the lowest
// vertex of any of them. Each case is a body with a ball for a wheel under it, side by side.
TEST_F(RenderContextTest, ShadowPlaneLiesUnderTheLowestVertexSquareToTheRootsUp) {
  MakeCamera("Main", {0, 2, -12}, "MainCamera");
  struct Case {
    const char* name;
    float pitch;  // degrees the body is tilted, as on a slope
    float spin;   // degrees the wheel is turned about its axle
  };
  const Case cases[] = {
      {"Level", 0.0f, 0.0f},
      // The turned ball's box would reach 0.2 below the ball; the plane stays at its bottom.
      {"Spinning", 0.0f, 45.0f},
      {"Slope", 20.0f, 0.0f},
  };
  float x = -3.0f;
  for (const Case& c : cases) {
    auto body = MakeCube(c.name, {x, 1, 5}, Lit());
    body->castShadows = true;
    body->GetTransform().SetRotation(Euler(c.pitch, 0, 0));
    auto wheel = MakeCube(std::string(c.name) + "Wheel", {0, 0, 0}, Lit());
    wheel->GetGameObject().GetComponent<MeshFilter>()->sharedMesh = MeshPrimitives::Sphere(0.5f);
    wheel->castShadows = true;
    // Makes the body the root of both casters, so they share one plane. The position and rotation
    // set next are relative to the body and so follow its tilt.
    wheel->GetTransform().SetParent(&body->GetTransform(), false);
    // Puts the ball's centre on the body's underside. With a radius of 0.5 the ball reaches 1
    // below the body's centre, lower than the body itself, so the wheel decides the plane.
    wheel->GetTransform().SetLocalPosition({0, -0.5f, 0});
    wheel->GetTransform().SetLocalRotation(Euler(c.spin, 0, 0));
    x += 3.0f;
  }
  Step();
  const RecordingDevice::Call* shadow = nullptr;
  for (const auto& call : device->Calls())
    if (!call.items.empty() && call.items[0].material->GetShader()->Name() == "Hidden/Planar Shadow") shadow = &call;
  ASSERT_NE(shadow, nullptr);
  // Three bodies and three wheels, all in a single draw.
  ASSERT_EQ(shadow->items.size(), 6u);
  x = -3.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the slope, up is about (0, 0.940, 0.342). Its dot product with (x, 1, 5) is 2.650
    // whatever x is, so the plane is expected at 1.650; without a tilt it is 1 - 1 = 0.
    glm::vec3 up = Euler(c.pitch, 0, 0) * glm::vec3(0, 1, 0);
    // The ball's centre lies half a metre under the body's along its up; its bottom another half.
    float bottom = glm::dot(up, glm::vec3(x, 1, 5)) - 1.0f;
    int seen = 0;
    for (const auto& item : shadow->items) {
      glm::vec3 centre = glm::vec3(item.localToWorld[3]);
      // Items are matched to their case by x alone. Pitch and spin turn about the x axis, so a
      // wheel keeps its body's x, and the cases stand 3 units apart.
      if (std::abs(centre.x - x) > 0.01f) continue;
      ++seen;
      EXPECT_LT(glm::distance(glm::vec3(item.shadowPlane), up), 1e-4f);
      // The ball is made of flat triangles, so its lowest vertex can lie slightly above the true
      // bottom of the sphere; the tolerance allows for that.
      EXPECT_NEAR(item.shadowPlane.w, bottom, 0.03f);
    }
    // Makes sure body and wheel were both checked, since a loop that matched no item would
    // otherwise pass.
    EXPECT_EQ(seen, 2);
    x += 3.0f;
  }
}

TEST_F(RenderContextTest, SortingFollowsTheCameraOfTheSortingSettings) {
  auto main = MakeCamera("Main", {0, 0, -10});
  auto back = MakeCamera("Back", {0, 0, 60});
  // Turned round to look back towards the cubes from z = 60. B is 40 units away from it and A is
  // 60, whereas from the main camera A is nearer, at 10 against 30. The order B A can thus only
  // come from the back camera.
  back->GetTransform().SetRotation(Euler(0, 180, 0));
  back->SetEnabled(false);
  MakeCube("A", {0, 0, 0}, Lit());
  MakeCube("B", {0, 0, 20}, Lit());
  // The context is driven by hand instead of through Step(), so that culling and sorting can use
  // different cameras.
  RenderContext context(*device, Renderer::Current().Globals());
  context.BeginFrame(Renderer::Current().Renderers(), {}, nullptr);
  CullingParameters parameters;
  ASSERT_TRUE(main->TryGetCullingParameters(parameters));
  EXPECT_FALSE(back->TryGetCullingParameters(parameters)) << "a disabled camera gives no parameters";
  // Asked for again so that culling uses the main camera's values, whatever the refused call left
  // in the structure.
  ASSERT_TRUE(main->TryGetCullingParameters(parameters));
  auto culled = context.Cull(parameters);
  context.DrawRenderers(culled, DrawingSettings("ForwardBase", SortingSettings(*back)), {});
  context.Submit();
  EXPECT_EQ(device->Lines().back(), "DrawRenderers 2 B A");
}

TEST_F(RenderContextTest, PassTagsAndOverrideMaterialPickWhatIsDrawn) {
  auto main = MakeCamera("Main");
  MakeCube("Lit", {0, 0, 0}, Lit());
  // No tag is set on this pass, which is what the second case below looks for.
  ShaderPass untagged;
  untagged.vertexFile = "unlit.vert";
  untagged.fragmentFile = "unlit.frag";
  auto unlitTagged = Shader::Register({"Test/Untagged", 2000, {untagged}});
  MakeCube("Untagged", {0, 0, 3}, std::make_shared<Material>(unlitTagged));
  struct Case {
    const char* passName;
    bool withOverride;
    const char* expected;
  } cases[] = {
      {"ForwardBase", false, "DrawRenderers 1 Lit"},
      // an untagged pass answers to the default tag, whatever its case
      {"SRPDEFAULTUNLIT", false, "DrawRenderers 1 Untagged"},
      {"Vertex", false, ""},
      {"ForwardBase", true, "DrawRenderers 1 Lit"},
  };
  auto override = std::make_shared<Material>("Standard/Unlit");
  for (auto& c : cases) {
    SCOPED_TRACE(c.passName);
    // Without this, the case that expects nothing would find the call left by the case before it.
    device->ClearCalls();
    RenderContext context(*device, Renderer::Current().Globals());
    context.BeginFrame(Renderer::Current().Renderers(), {}, nullptr);
    CullingParameters parameters;
    ASSERT_TRUE(main->TryGetCullingParameters(parameters));
    DrawingSettings drawing(c.passName, SortingSettings(*main));
    // The override changes what the object is drawn with, not whether it is drawn. The pass name
    // is still matched against the object's own shader, so the cube with the untagged pass stays
    // out of this case.
    if (c.withOverride) drawing.overrideMaterial = override;
    context.DrawRenderers(context.Cull(parameters), drawing, {});
    context.Submit();
    // When no pass matches, no call at all reaches the device, and the empty list is compared as
    // an empty line.
    EXPECT_EQ(device->Calls().empty() ? "" : device->Calls().back().line, std::string(c.expected));
    if (c.withOverride) {
      EXPECT_EQ(device->Calls().back().items[0].material, override.get());
    }
  }
}

TEST_F(RenderContextTest, CommandBufferStateChangesApplyAtSubmit) {
  RenderContext context(*device, Renderer::Current().Globals());
  context.BeginFrame(Renderer::Current().Renderers(), {}, nullptr);
  int ratio = Shader::PropertyToId("_ColorCoof");
  CommandBuffer commands;
  commands.EnableShaderKeyword("FilterOn");
  commands.SetGlobalFloat(ratio, 0.5f);
  context.ExecuteCommandBuffer(commands);
  commands.Clear();  // clearing after execution keeps what was executed
  // Execution has only queued the change, so the keyword is still off until Submit().
  EXPECT_FALSE(Shader::IsKeywordEnabled("FilterOn"));
  context.Submit();
  EXPECT_TRUE(Shader::IsKeywordEnabled("FilterOn"));
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(ratio), 0.5f);
  // Keywords are global state, so this one is switched off again for whatever runs later. Called
  // directly on Shader, the change takes effect at once.
  Shader::DisableKeyword("FilterOn");
  EXPECT_FALSE(Shader::IsKeywordEnabled("FilterOn"));
}

TEST_F(RenderContextTest, OverlayCamerasFollowTheirBaseAndCanvasesTheirCamera) {
  auto hud = MakeCamera("Hud");
  hud->clearFlags = CameraClearFlags::Depth;
  hud->depth = -5;  // would come first if it were a base camera
  auto main = MakeCamera("Main", {0, 0, -10}, "MainCamera");
  auto second = MakeCamera("Second");
  second->depth = 1;
  // Being in this list makes the camera draw straight after its base, ahead of the second base
  // camera, and its own depth of -5 no longer counts.
  main->overlayCameras.push_back(hud);
  GameObject::Create("HudCanvas")->AddComponent<Canvas>()->SetCamera(hud);
  GameObject::Create("OverlayCanvas")->AddComponent<Canvas>();
  Step();
  Lines order;
  // Keeps only camera setups and canvas draws, so other commands of the pipeline do not matter to
  // the order checked here.
  for (auto& line : device->Lines())
    if (line.starts_with("SetupCamera") || line.starts_with("DrawCanvases")) order.push_back(line);
  // A canvas follows the camera it names; canvases without a camera come last.
  EXPECT_EQ(order, (Lines{"SetupCamera Main", "SetupCamera Hud", "DrawCanvases Hud 1", "SetupCamera Second",
                          "DrawCanvases overlay 1"}));
  EXPECT_EQ(Camera::Main(), main);
  // The other two cameras are still active but do not carry the MainCamera tag, so neither takes
  // its place.
  main->GetGameObject().SetActive(false);
  EXPECT_FALSE(Camera::Main());
}

TEST_F(RenderContextTest, HeadlessWithoutBackendDrawsNothing) {
  // With no device the frames must still run and the scene stay usable: the main camera is found
  // afterwards, and saving a screenshot reports false.
  Renderer::Current().AttachDevice(nullptr);
  MakeCamera("Main", {0, 0, -10}, "MainCamera");
  MakeCube("Cube", {0, 0, 0}, Lit());
  Step(3);
  EXPECT_TRUE(Camera::Main());
  EXPECT_FALSE(Renderer::Current().SaveScreenshot(dataDir / "none.png"));
}

}  // namespace
}  // namespace engine::testing
