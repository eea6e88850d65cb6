// Frame time of a level-like scene (about 150 meshes, 10k to 15k triangles) with a HUD at
// 540 × 960, drawn offscreen through OpenGL; by default on two llvmpipe threads. Each
// iteration is one whole engine frame and waits until the GPU has finished it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// BM_LevelFrame opens an offscreen window, registers a scene whose contents depend on the
// benchmark argument, loads it, draws a few untimed frames and then times whole ones. BuildLevel
// makes the 3D scene out of Prop calls, which share a small set of meshes and materials, and
// BuildHud adds a canvas of images and texts. Nothing in the scene is scripted to move, so
// successive frames draw much the same picture. The window must be open before the scene loads and
// the render device is fetched.
constexpr glm::ivec2 SCREEN{540, 960};

// Makes a new material on each call, so callers that want objects to share one must keep the
// pointer and pass it on.
std::shared_ptr<Material> Lit(glm::vec4 color) {
  auto m = std::make_shared<Material>("Standard/Lit");
  m->SetColor(color);
  return m;
}

// Makes one drawable object. The position is local to the parent when there is one and a world
// position otherwise. Shadows are off by default, and the level turns them on just for the parts
// of the car and trailer, which keeps the shadow work small beside the 120 roadside props.
GameObject& Prop(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 at,
                 Transform* parent = nullptr, bool shadow = false) {
  auto go = GameObject::Create(name);
  if (parent) go->GetTransform().SetParent(parent, false);
  go->GetTransform().SetLocalPosition(at);
  go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  auto r = go->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(std::move(material));
  r->castShadows = shadow;
  return *go;
}

void BuildLevel() {
  RenderSettings::SetFog(true);
  RenderSettings::SetFogDistances(30, 120);
  auto sun = GameObject::Create("Sun");
  sun->GetTransform().SetForward({0.4f, -1, 0.3f});
  sun->AddComponent<Light>();

  std::vector<glm::vec3> road;
  // 200 points 1.5 m apart reach z = 298.5 while x swings up to 12 m either way. The height of
  // 0.02 keeps the road clear of the ground at 0, where the two would otherwise flicker through
  // each other.
  for (int i = 0; i < 200; ++i) road.push_back({std::sin(i * 0.05f) * 12.0f, 0.02f, i * 1.5f});
  Prop("Road", MeshPrimitives::Ribbon(road, 8), Lit({0.3f, 0.3f, 0.32f, 1}), {});
  Prop("Ground", MeshPrimitives::Plane({200, 400}, 10), Lit({0.4f, 0.7f, 0.3f, 1}), {0, 0, 150});

  auto box = MeshPrimitives::Box({2, 2, 2});
  auto post = MeshPrimitives::Cylinder(0.4f, 3, 16);
  auto bush = MeshPrimitives::Sphere(1.2f, 12, 6);
  std::shared_ptr<Material> colors[] = {Lit({0.8f, 0.2f, 0.2f, 1}), Lit({0.9f, 0.8f, 0.2f, 1}), Lit({0.2f, 0.4f, 0.9f, 1}),
                                        Lit({0.3f, 0.6f, 0.2f, 1})};
  for (int i = 0; i < 120; ++i) {
    float z = static_cast<float>(i) * 2.4f;
    // Alternates sides, 9 to 13 m from the road's middle line.
    float side = (i % 2 ? 1.0f : -1.0f) * (9.0f + static_cast<float>(i % 5));
    // Follows the road's own curve: z / 1.5 turns the distance back into a point index. Prop 5 has
    // z = 12 and index 8, so the middle is at 12 sin 0.4 = 4.67 and the prop stands at x = 13.67.
    // A change to the road's formula must be made here too.
    glm::vec3 at{std::sin(z / 1.5f * 0.05f) * 12.0f + side, 1, z};
    // Three meshes against four colours repeat after 12 props, so each mesh appears in each
    // colour.
    auto& mesh = i % 3 == 0 ? box : i % 3 == 1 ? post : bush;
    Prop("Prop", mesh, colors[i % 4], at);
  }

  auto car = GameObject::Create("Car");
  car->GetTransform().SetPosition({0, 0, 8});
  auto body = Lit({0.9f, 0.3f, 0.1f, 1});
  auto tyre = Lit({0.1f, 0.1f, 0.1f, 1});
  // The car's root draws nothing itself. The parts hang below it, so their positions are relative
  // to the car.
  Transform* carT = &car->GetTransform();
  Prop("Body", MeshPrimitives::Box({1.8f, 0.6f, 3.8f}), body, {0, 0.7f, 0}, carT, true);
  Prop("Cabin", MeshPrimitives::Box({1.5f, 0.5f, 1.8f}), body, {0, 1.25f, -0.3f}, carT, true);
  auto wheel = MeshPrimitives::Cylinder(0.4f, 0.3f, 16);
  // Prop sets no rotation, so these wheels are turned by 90 degrees through the reference it
  // returns, laying the cylinder on its side.
  for (glm::vec3 at : {glm::vec3(-0.9f, 0.4f, 1.2f), glm::vec3(0.9f, 0.4f, 1.2f), glm::vec3(-0.9f, 0.4f, -1.2f),
                       glm::vec3(0.9f, 0.4f, -1.2f)})
    Prop("Wheel", wheel, tyre, at, carT, true).GetTransform().SetLocalRotation(Euler(0, 0, 90));
  auto trailer = GameObject::Create("Trailer");
  trailer->GetTransform().SetPosition({0, 0, 3});
  Prop("Bed", MeshPrimitives::Box({1.8f, 0.3f, 3}), body, {0, 0.6f, 0}, &trailer->GetTransform(), true);
  for (int i = 0; i < 2; ++i)
    Prop("TrailerWheel", wheel, tyre, {i ? 0.9f : -0.9f, 0.4f, 0}, &trailer->GetTransform(), true);
  // Three columns, four rows and a second layer from box 6 on. Box 7 gets x = 0, y = 1.5 and z =
  // 0.9. The pattern of column and row would repeat after 12, so ten boxes never share a place.
  for (int i = 0; i < 10; ++i)
    Prop("Cargo", MeshPrimitives::Box({0.5f, 0.5f, 0.5f}), colors[i % 4],
         {(i % 3 - 1) * 0.55f, 1.0f + (i / 6) * 0.5f, (i % 4 - 1.5f) * 0.6f}, &trailer->GetTransform(), true);
  // The trees reuse the bush mesh, at x = -20, -7, 6 and 19.
  for (int i = 0; i < 4; ++i) Prop("Tree", bush, colors[3], {-20.0f + i * 13, 2, 60});

  auto cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0, 9, -6});
  // Looks from behind and above to a point ahead of the car at z = 8, which keeps the trailer at z
  // = 3 in front of the camera too.
  cameraObject->GetTransform().LookAt({0, 0, 14});
  cameraObject->AddComponent<Camera>();
}

void BuildHud() {
  auto canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  // Makes a bare rectangle under the canvas. The image helper and the label loop below both build
  // on it and add their own component.
  auto element = [&](const std::string& name, glm::vec2 at, glm::vec2 size) {
    auto rect = RectTransform::Create(name, &canvas->GetTransform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
  };
  auto image = [&](const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    auto i = element(name, at, size)->GetGameObject().AddComponent<Image>();
    i->SetColor(color);
    return i;
  };
  image("ProgressBack", {0, 800}, {800, 60}, {0, 0, 0, 0.5f});
  // Filled to 0.4, so the bar is drawn partly full.
  image("ProgressFill", {0, 800}, {780, 44}, {1, 0.8f, 0.1f, 1})->SetFillAmount(0.4f);
  image("CoinBar", {-350, 700}, {300, 90}, {0, 0, 0, 0.4f});
  image("KeyBar", {350, 700}, {300, 90}, {0, 0, 0, 0.4f});
  for (int i = 0; i < 3; ++i) image("Key", {260.0f + i * 80.0f, 700}, {60, 60}, {1, 0.9f, 0.2f, 1});
  image("PauseButton", {440, 880}, {120, 120}, {1, 1, 1, 0.8f});
  const char* labels[][2] = {{"TextLevelCurrent", "12"}, {"TextLevelNext", "13"}, {"TextCoins", "1250"},
                             {"TextTimer", "00:42"}};
  float x = -400;
  // The labels stand 260 apart, at x = -400, -140, 120 and 380.
  for (auto& label : labels) {
    auto text = element(label[0], {x, 620}, {240, 80})->GetGameObject().AddComponent<Text>();
    text->SetText(label[1]);
    text->SetFontSize(56);
    x += 260;
  }
}

void BM_LevelFrame(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Engine engine(EngineSettings{std::filesystem::temp_directory_path() / "towline-render-bench"});
  SdlPlatform window;
  if (!window.Open(WindowSettings{SCREEN, false, true})) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  // 0: the level alone, 1: with the HUD, 2: a camera and nothing else (clear and sky).
  int content = static_cast<int>(state.range(0));
  // The choice is captured by value, because the builder does not run until the load is processed.
  SceneManager::Register("Level", [content](Scene&) {
    if (content == 2) {
      GameObject::Create("Main Camera")->AddComponent<Camera>();
      return;
    }
    BuildLevel();
    if (content == 1) BuildHud();
  });
  SceneManager::LoadScene("Level");
  engine.ProcessLoadingPoint();
  InputFrame input;
  input.screenSize = glm::vec2(SCREEN);
  RenderDevice& device = *Renderer::Current().Device();
  // Five untimed frames keep the cost of first use out of the figures.
  for (int warm = 0; warm < 5; ++warm) {
    engine.GetInput().Feed(input);
    engine.RunFrame(1.0 / 60.0);
  }
  // Lets the GPU finish the warm-up frames, whose work would otherwise be counted in the first
  // timed one.
  device.WaitIdle();
  for (auto _ : state) {
    engine.GetInput().Feed(input);
    engine.RunFrame(1.0 / 60.0);
    device.WaitIdle();
  }
  // Summed over all renderers whether in view or not, with a shared mesh counted once for each
  // object using it. Renderers without a mesh add nothing.
  int triangles = 0;
  for (auto* r : Renderer::Current().Renderers())
    if (auto* mesh = r->GetMesh()) triangles += mesh->TriangleCount();
  state.counters["meshes"] = static_cast<double>(Renderer::Current().Renderers().size());
  state.counters["triangles"] = triangles;
}
// Taking the time of 0 from that of 1 gives the HUD's share, and 2 shows the fixed cost of a
// frame.
BENCHMARK(BM_LevelFrame)->ArgName("content")->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
