#include "engine/runner/Runner.h"

#include <iostream>
#include <memory>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFileOutput.h"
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
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/WindowModule.h"
#include "engine/render/Renderer.h"
#include "engine/runner/CommandLine.h"
#include "engine/runner/ScriptPlayer.h"
#include "engine/runner/WindowModuleLoader.h"
#include "engine/scores/ScoresService.h"
#include "engine/store/DataFolderLock.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserFrameLoop.h"
#endif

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
      if (go->ActiveInHierarchy() && StateDump::PathMatches(*go, path)) return true;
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
// screenshot, from the window module; no window for a plain headless run, which loads no SDL
// and no GL at all. `module` is set when a window is open.
std::unique_ptr<Platform> OpenPlatform(const RunOptions& options, const WindowModule*& module) {
  module = nullptr;
  if (options.headless && options.screenshot.empty()) return std::make_unique<HeadlessPlatform>(options.frameSeconds);
  WindowSettings settings{.size = options.size,
                          .fullscreen = options.fullscreen,
                          .offscreen = options.headless,
                          .frameSeconds = options.frameSeconds,
                          .fixedFrameTime = options.fixedFrameTime,
                          .screenshotFolder = options.dataDir / "screenshots"};
  const WindowModule* loaded = WindowModuleLoader::Load();
  auto window = loaded ? loaded->OpenWindow(settings) : nullptr;
  if (!window) {
    if (!options.headless) Log::Warning("No window can be opened; running headless");
    return std::make_unique<HeadlessPlatform>(options.frameSeconds);
  }
  // Headless runs draw once, after the last frame.
  if (options.headless) Renderer::Current().SetDrawEveryFrame(false);
  module = loaded;
  return window;
}

// A second instance on one data folder exits rather than play without saving: a player who
// starts the game twice is better told at once than surprised later by progress that was not kept.
bool AcceptFolderLock(const DataFolderLock& lock, const std::filesystem::path& dataDir) {
  if (lock.GetState() == DataFolderLock::State::HeldByAnother) {
    std::cerr << "towline: another instance is running on the data folder " << dataDir.string()
              << "; close it first, or give this one its own --data-dir\n";
    return false;
  }
  if (lock.GetState() == DataFolderLock::State::Unavailable)
    Log::Warning("cannot lock the data folder " + dataDir.string() + " (" + lock.Reason() +
                 "); another instance on it could write over this one's saves");
  return true;
}

// The run's sound: the --audio-out file when given (headless or not, in place of the
// speakers), else the device of a windowed run (`module` set), opened off the first frame's
// path; a plain headless run opens nothing.
bool AttachSound(const RunOptions& options, const WindowModule* module) {
  auto& audio = AudioSystem::Current();
  if (!options.audioOut.empty()) {
    auto file = std::make_unique<WavFileOutput>(audio.MixerForOutput(), options.audioOut);
    if (!file->IsOpen()) {
      std::cerr << "towline: " << file->Error() << '\n';
      return false;
    }
    audio.SetOutput(std::move(file));
  } else if (module) {
    audio.OpenOutput([open = module->OpenSound, &mixer = audio.MixerForOutput()] { return open(mixer); });
  }
  return true;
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
#ifdef __EMSCRIPTEN__
  // A page hands every frame back to the browser, so Run returns at once and the page's frame
  // callback runs the frames. A script played there steps at the fixed frame time, so that it
  // plays as it does headless.
  RunOptions pageOptions = options;
  pageOptions.fixedFrameTime = !options.script.empty();
  return BrowserFrameLoop::Start(std::make_unique<Runner>(pageOptions, hooks), !options.headless);
#else
  Runner runner(options, hooks);
  if (!runner.Start()) return runner.ExitCode();
  while (runner.Frame()) {
  }
  return runner.Finish();
#endif
}

Runner::Runner(RunOptions options, GameHooks hooks)
    : options(std::move(options)), hooks(std::move(hooks)), input(glm::vec2(this->options.size)) {}

Runner::~Runner() = default;

bool Runner::Start() {
  auto script = LoadScript(options);
  exitCode = EXIT_BAD_ARGUMENTS;
  if (!script) return false;
  if (!options.logFile.empty() && !Log::OpenFile(options.logFile.string())) return false;
  if (options.seed) Random::InitState(*options.seed);

  folderLock = std::make_unique<DataFolderLock>(options.dataDir);
  if (!AcceptFolderLock(*folderLock, options.dataDir)) return false;
  engine = std::make_unique<Engine>(EngineSettings{options.dataDir, options.developer});
  if (!options.scores.empty()) ScoresService::Get().Configure(options.scores);
  const WindowModule* window = nullptr;
  platform = OpenPlatform(options, window);
  if (!AttachSound(options, options.headless ? nullptr : window)) return false;
  if (hooks.registerGame) hooks.registerGame();
  if (hooks.checkContent)
    if (auto problem = hooks.checkContent(); !problem.empty()) {
      std::cerr << "towline: " << problem << '\n';
      Log::Error(problem);
      return false;
    }
  if (hooks.choosePipeline) hooks.choosePipeline(options.pipeline);
  if (!SceneManager::LoadScene(hooks.startScene)) return false;
  engine->ProcessLoadingPoint();

  host = std::make_unique<RunnerScriptHost>(input);
  player = std::make_unique<ScriptPlayer>(std::move(*script), *host);
  platform->BeginRun();
  exitCode = EXIT_OK;
  return true;
}

bool Runner::Frame() {
  if (options.frames && frame >= *options.frames) return false;
  if (engine->QuitRequested()) return false;
  if (!AdvanceScript()) return false;
  if (options.bot && hooks.autopilot) hooks.autopilot(input);
  FeedInput();
  engine->RunFrame(platform->FrameSeconds());
  platform->EndFrame();
  if (Scripted()) player->FrameDone(Time::UnscaledDeltaTime());
  ++frame;
  return true;
}

bool Runner::AdvanceScript() {
  if (!Scripted()) return true;
  auto status = player->Advance();
  if (status == ScriptPlayer::Status::Failed) {
    std::cerr << "towline: " << options.script.string() << ": " << player->Failure() << '\n';
    Log::Error("Script failed: " + player->Failure());
    exitCode = EXIT_SCRIPT_FAILED;
  }
  return status == ScriptPlayer::Status::NeedsFrame;
}

void Runner::FeedInput() {
  // The window's own input unless a script or the autopilot drives.
  auto real = platform->PollInput();
  if (real) input.SetScreenSize(real->screenSize);
  bool devices = real && !Scripted() && !options.bot;
  input.Recycle(engine->GetInput().Feed(devices ? std::move(*real) : input.NextFrame()));
}

int Runner::Finish() {
  if (!options.screenshot.empty() && !platform->SaveScreenshot(options.screenshot)) {
    std::cerr << "towline: no screenshot written to " << options.screenshot.string() << '\n';
    if (exitCode == EXIT_OK) exitCode = EXIT_SCRIPT_FAILED;
  }
  engine->NotifyQuit();
  if (!options.dumpState.empty())
    if (auto error = StateDump::Write(options.dumpState); !error.empty()) {
      std::cerr << "towline: " << error << '\n';
      if (exitCode == EXIT_OK) exitCode = EXIT_SCRIPT_FAILED;
    }
  return exitCode;
}

}  // namespace engine
