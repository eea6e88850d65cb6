// Cost of the interface per frame with a full HUD: event handling and the draw list, when
// nothing changed (the common frame) and when a slider and the timer text change.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Places a new rect under the parent and returns it; the other builders reach the GameObject
// through it to add their components.
Ref<RectTransform> Element(const char* name, Transform& parent, glm::vec2 position, glm::vec2 size) {
  auto rect = RectTransform::Create(name, &parent);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

Ref<Text> Label(Transform& parent, const std::string& text, glm::vec2 position, glm::vec2 size) {
  auto label = Element("Text", parent, position, size)->GetGameObject().AddComponent<Text>();
  label->SetText(text);
  return label;
}

// Builds a slider from two rounded images: the track carries the Slider component, and its child
// is handed over as the fill rect. The slider is not interactable, so it changes through SetValue
// in RunHud and not through the pointer.
Ref<Slider> Bar(Transform& parent, glm::vec2 position) {
  auto track = Element("Slider", parent, position, {800, 40});
  track->GetGameObject().AddComponent<Image>()->SetShape(ImageShape::RoundedRect);
  auto fill = Element("Fill", track->GetTransform(), {0, 0}, {0, 0});
  fill->GetGameObject().AddComponent<Image>()->SetShape(ImageShape::RoundedRect);
  auto slider = track->GetGameObject().AddComponent<Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(fill);
  return slider;
}

// Holds the parts RunHud touches again after the build: the canvas for its draw list, and the two
// sliders and the text it changes.
struct Hud {
  Ref<Canvas> canvas;
  Ref<Slider> progress, time;
  Ref<Text> timer;
};

// Roughly the game's HUD scene: the in-level root, the menu root, and hidden result panels.
Hud BuildHud() {
  Hud hud;
  auto canvasObject = GameObject::Create("Canvas");
  hud.canvas = canvasObject->AddComponent<Canvas>();
  Transform& root = canvasObject->GetTransform();
  auto inLevel = Element("RootHUD", root, {0, 0}, {1080, 1920});
  hud.progress = Bar(inLevel->GetTransform(), {0, 850});
  hud.time = Bar(inLevel->GetTransform(), {0, 780});
  hud.timer = Label(inLevel->GetTransform(), "01:00", {0, 700}, {300, 80});
  Label(inLevel->GetTransform(), "12", {-400, 850}, {120, 80});
  auto coins = Element("Coins", inLevel->GetTransform(), {350, 700}, {300, 90});
  coins->GetGameObject().AddComponent<Image>()->SetShape(ImageShape::RoundedRect);
  Label(coins->GetTransform(), "12345", {30, 0}, {200, 80});
  Element("Coin", coins->GetTransform(), {-110, 0}, {70, 70})->GetGameObject().AddComponent<Image>()->SetShape(
      ImageShape::Coin);
  for (int i = 0; i < 3; ++i)
    Element("Key", inLevel->GetTransform(), {-100.0f + i * 100.0f, 600}, {80, 80})
        ->GetGameObject()
        .AddComponent<Image>()
        ->SetShape(ImageShape::Key);
  // Twelve buttons in two rows of six. The integer division picks the row: i = 7 gives column 1 of
  // row 1, so x = -450 + 180 = -270 and y = -700 - 120 = -820.
  for (int i = 0; i < 12; ++i) {
    auto button = Element("ButtonTest", inLevel->GetTransform(), {-450.0f + (i % 6) * 180.0f, -700.0f - (i / 6) * 120.0f},
                          {160, 100});
    button->GetGameObject().AddComponent<Image>()->SetShape(ImageShape::RoundedRect);
    button->GetGameObject().AddComponent<Button>();
    Label(button->GetTransform(), "Car " + std::to_string(i), {0, 0}, {150, 80});
  }
  auto menu = Element("RootMenu", root, {0, 0}, {1080, 1920});
  // The menu root is switched off before its forty rows are added, so they exist in the hierarchy
  // under an inactive parent while the frames are timed.
  menu->GetGameObject().SetActive(false);
  for (int i = 0; i < 40; ++i) {
    auto panel = Element("Panel", menu->GetTransform(), {0, -800.0f + i * 40.0f}, {900, 30});
    panel->GetGameObject().AddComponent<Image>();
    Label(panel->GetTransform(), "Hidden row " + std::to_string(i), {0, 0}, {800, 30});
  }
  return hud;
}

// Shared body of both benchmarks. The engine, the scene and the HUD are set up before the state
// loop, so their cost stays out of the measured time.
void RunHud(benchmark::State& state, bool changing) {
  Log::SetStderrEnabled(false);
  Engine engine(EngineSettings{std::filesystem::temp_directory_path() / "towline-bench"});
  // An empty scene is loaded first, and the loading point is processed before BuildHud, so the
  // HUD's objects are created after the scene change and not ahead of it.
  SceneManager::Register("HUD", [](Scene&) {});
  SceneManager::LoadScene("HUD");
  engine.ProcessLoadingPoint();
  Hud hud = BuildHud();
  InputFrame input;
  input.pointerPosition = {270, 480};
  int frame = 0;
  size_t vertices = 0;
  for (auto _ : state) {
    // The sliders move on every frame over a cycle of 600 frames: at frame 150 progress is 0.25
    // and time is 0.75. The timer text takes a new value once in 60 frames, from "00:10" to
    // "00:59", and starts again at frame 3000; counting from 10 keeps it at two digits.
    if (changing) {
      hud.progress->SetValue(static_cast<float>(frame % 600) / 600.0f);
      hud.time->SetValue(1.0f - static_cast<float>(frame % 600) / 600.0f);
      hud.timer->SetText("00:" + std::to_string(10 + (frame / 60) % 50));
    }
    // The same input is fed ahead of each frame, so the pointer rests in one place and adds no
    // change of its own.
    engine.GetInput().Feed(input);
    engine.RunFrame(1.0 / 60.0);
    // Overwritten on each pass, so the counter reports the draw list of the last frame, not a sum.
    vertices = hud.canvas->GetDrawList().vertices.size();
    benchmark::DoNotOptimize(Canvas::Atlas().version);
    ++frame;
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}

void BM_HudFrameUnchanged(benchmark::State& state) { RunHud(state, false); }
void BM_HudFrameChanging(benchmark::State& state) { RunHud(state, true); }
BENCHMARK(BM_HudFrameUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameChanging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
