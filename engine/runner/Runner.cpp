#include "engine/runner/Runner.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/core/UiScripting.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/runner/CommandLine.h"
#include "engine/runner/ScriptPlayer.h"
#include "engine/scores/ScoresService.h"

namespace engine {

namespace {

class RunnerScriptHost : public ScriptHost {
 public:
  explicit RunnerScriptHost(ScriptedInput& input) : input(input) {}

  ScriptedInput& Pointer() override { return input; }
  std::string Click(const std::string& path) override {
    auto& handler = UiScripting::ClickHandler();
    return handler ? handler(path) : "no such object '" + path + "'";
  }
  std::string Type(const std::string& path, const std::string& text) override {
    auto& handler = UiScripting::TypeHandler();
    return handler ? handler(path, text) : "no such object '" + path + "'";
  }
  std::string Dump(const std::string& file) override { return StateDump::Write(file); }
  bool IsActive(const std::string& path) override {
    for (auto* go : AllObjects())
      if (go->ActiveInHierarchy() && StateDump::PathMatches(go->Path(), path)) return true;
    return false;
  }

 private:
  static std::vector<GameObject*> AllObjects() {
    std::vector<GameObject*> all;
    auto add = [&](auto& self, GameObject& go) -> void {
      all.push_back(&go);
      for (Transform* child : go.GetTransform().Children())
        if (child->IsAlive()) self(self, child->GetGameObject());
    };
    std::vector<Scene*> scenes{&SceneManager::Current().PersistentScene()};
    for (int i = 0; i < SceneManager::SceneCount(); ++i) scenes.push_back(&SceneManager::GetSceneAt(i));
    for (Scene* s : scenes)
      for (GameObject* root : s->RootObjects())
        if (root->IsAlive()) add(add, *root);
    return all;
  }

  ScriptedInput& input;
};

std::optional<Script> LoadScript(const RunOptions& options) {
  if (options.script.empty()) return Script{};
  auto loaded = Script::Load(options.script.string());
  if (auto* error = std::get_if<std::string>(&loaded)) {
    std::cerr << "towline: " << options.script.string() << ": " << *error << '\n';
    return std::nullopt;
  }
  return std::get<Script>(std::move(loaded));
}

// A window for a windowed run, or an offscreen one for a headless run that ends with a
// screenshot; none for a plain headless run, which needs no GL at all.
std::unique_ptr<SdlPlatform> OpenWindow(const RunOptions& options) {
  if (options.headless && options.screenshot.empty()) return nullptr;
  auto window = std::make_unique<SdlPlatform>();
  if (!window->Open(WindowSettings{options.size, options.fullscreen, options.headless})) {
    if (!options.headless) Log::Warning("No window can be opened; running headless");
    return nullptr;
  }
  // Headless runs draw once, after the last frame.
  if (options.headless) Renderer::Current().SetDrawEveryFrame(false);
  return window;
}

std::filesystem::path KeyScreenshotFile(const std::filesystem::path& dataDir) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  return dataDir / "screenshots" / ("towline-" + std::string(stamp) + ".png");
}

}  // namespace

int Runner::Main(int argc, char** argv, const GameHooks& hooks) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = CommandLine::Parse(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "towline: " << *error << '\n' << CommandLine::Usage();
    return EXIT_BAD_ARGUMENTS;
  }
  const auto& options = std::get<RunOptions>(parsed);
  if (options.showHelp) {
    std::cout << CommandLine::Usage();
    return EXIT_OK;
  }
  if (options.showVersion) {
    std::cout << hooks.version << '\n';
    return EXIT_OK;
  }
  return Run(options, hooks);
}

int Runner::Run(const RunOptions& options, const GameHooks& hooks) {
  auto script = LoadScript(options);
  if (!script) return EXIT_BAD_ARGUMENTS;
  if (!options.logFile.empty() && !Log::OpenFile(options.logFile.string())) return EXIT_BAD_ARGUMENTS;
  if (options.seed) Random::InitState(*options.seed);

  Engine engine(EngineSettings{options.dataDir, options.developer});
  if (!options.scores.empty()) ScoresService::Get().Configure(options.scores);
  auto window = OpenWindow(options);
  bool windowed = window && !options.headless;
  if (hooks.registerGame) hooks.registerGame();
  if (hooks.checkContent)
    if (auto problem = hooks.checkContent(); !problem.empty()) {
      std::cerr << "towline: " << problem << '\n';
      Log::Error(problem);
      return EXIT_BAD_ARGUMENTS;
    }
  if (hooks.choosePipeline) hooks.choosePipeline(options.pipeline);
  if (!SceneManager::LoadScene(hooks.startScene)) return EXIT_BAD_ARGUMENTS;
  engine.ProcessLoadingPoint();

  ScriptedInput input(glm::vec2(options.size));
  RunnerScriptHost host(input);
  ScriptPlayer player(std::move(*script), host);
  bool scripted = !options.script.empty();
  int exitCode = EXIT_OK;
  auto lastFrame = std::chrono::steady_clock::now();
  for (long frame = 0;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (engine.QuitRequested()) break;
    if (scripted) {
      auto status = player.Advance();
      if (status == ScriptPlayer::Status::Finished) break;
      if (status == ScriptPlayer::Status::Failed) {
        std::cerr << "towline: " << options.script.string() << ": " << player.Failure() << '\n';
        Log::Error("Script failed: " + player.Failure());
        exitCode = EXIT_SCRIPT_FAILED;
        break;
      }
    }
    if (options.bot && hooks.autopilot) hooks.autopilot(input);
    double frameSeconds = options.frameSeconds;
    if (windowed) {
      // The window's own input unless a script or the autopilot drives.
      InputFrame real = window->PollInput();
      input.SetScreenSize(real.screenSize);
      engine.GetInput().Feed(scripted || options.bot ? input.NextFrame() : std::move(real));
      auto now = std::chrono::steady_clock::now();
      frameSeconds = std::chrono::duration<double>(now - lastFrame).count();
      lastFrame = now;
    } else {
      engine.GetInput().Feed(input.NextFrame());
    }
    engine.RunFrame(frameSeconds);
    if (windowed) {
      if (window->ScreenshotRequested()) Renderer::Current().SaveScreenshot(KeyScreenshotFile(options.dataDir));
      window->Present();
    }
    if (scripted) player.FrameDone(Time::UnscaledDeltaTime());
  }
  if (!options.screenshot.empty()) {
    if (window) Renderer::Current().DrawFrame();
    if (!window || !Renderer::Current().SaveScreenshot(options.screenshot)) {
      std::cerr << "towline: no screenshot written to " << options.screenshot.string() << '\n';
      if (exitCode == EXIT_OK) exitCode = EXIT_SCRIPT_FAILED;
    }
  }
  engine.NotifyQuit();
  if (!options.dumpState.empty())
    if (auto error = StateDump::Write(options.dumpState); !error.empty()) {
      std::cerr << "towline: " << error << '\n';
      if (exitCode == EXIT_OK) exitCode = EXIT_SCRIPT_FAILED;
    }
  return exitCode;
}

}  // namespace engine
