// Whole headless runs through the runner: scripts, exit codes and the state dump's shape.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runner/Runner.h"

namespace engine {
namespace {

// Logs presses and, on key R, loads a second scene that shows a "Panel" object.
struct Probe : Behaviour {
  // Presses and releases are logged with their frame number, so a test can read from the dump's
  // log on which frame the input arrived.
  void Update() override {
    if (Input::GetMouseButtonDown(0)) Log::Info("pressed at frame " + std::to_string(Time::FrameCount()));
    if (Input::GetMouseButtonUp(0)) Log::Info("released at frame " + std::to_string(Time::FrameCount()));
    if (Input::GetKeyDown(KeyCode::R)) SceneManager::LoadScene("Second");
  }
};

class RunnerTest : public ::testing::Test {
 protected:
  // The folder carries the name of the running test, so tests do not read each other's script or
  // dump; the destructor removes it with everything in it.
  RunnerTest() {
    Log::SetStderrEnabled(false);
    dir = std::filesystem::temp_directory_path() /
          ("towline-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  ~RunnerTest() override { std::filesystem::remove_all(dir); }

  // Plays a whole script and returns the exit code only once the run is over, so the dump can be
  // read right after it.
  int Run(const std::string& script, std::string contentProblem = "") {
    return Runner::Run(Options(script), Hooks(std::move(contentProblem)));
  }

  // Also writes the script file. The unnamed stream closes at the end of its statement, so the
  // text is on disk before a runner opens it.
  RunOptions Options(const std::string& script) {
    std::ofstream(dir / "run.script") << script;
    RunOptions options;
    options.headless = true;
    options.dataDir = dir / "data";
    options.script = dir / "run.script";
    options.dumpState = dir / "dump.json";
    return options;
  }

  // `checkContent` holds its own copy of `contentProblem`, because the runner calls the hook after
  // this function has returned.
  static GameHooks Hooks(std::string contentProblem = "") {
    return GameHooks{.registerGame = [] {
                      SceneManager::Register("First", [](Scene&) {
                        GameObject::Create("Root")->AddComponent<Probe>();
                      });
                      SceneManager::Register("Second", [](Scene&) {
                        auto canvas = GameObject::Create("Canvas");
                        auto panel = GameObject::Create("Panel");
                        // The parent gives the panel the path Canvas/Panel, which the first test's
                        // script waits for and finds in the dump.
                        panel->GetTransform().SetParent(&canvas->GetTransform());
                      });
                    },
                    .startScene = "First",
                    .checkContent = [contentProblem] { return contentProblem; }};
  }

  // The ordered variant keeps the keys as the file has them; plain `json` would sort them by name
  // and hide a change of order.
  nlohmann::ordered_json Dump() { return nlohmann::ordered_json::parse(std::ifstream(dir / "dump.json")); }

  std::filesystem::path dir;
};

// The script takes five frames: 1 and 2 pass by waiting, 3 presses, 4 releases, which ends the
// wait for "released", and 5 takes key R and already finds the panel of the second scene.
TEST_F(RunnerTest, AScriptDrivesInputAndTheDumpHasItsShape) {
  ASSERT_EQ(Run("frames 2\ntap 0.5 0.5\nuntil log released\nkey R\nuntil active Canvas/Panel timeout 1\n"), 0);
  auto dump = Dump();
  std::vector<std::string> keys;
  for (auto& [key, value] : dump.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "timeScale", "scenes", "activeScene", "objects",
                                            "texts", "log"}));
  EXPECT_EQ(dump["scenes"], nlohmann::ordered_json::array({"Second"}));
  EXPECT_EQ(dump["activeScene"], "Second");
  // Index 1 because the second scene creates the canvas first and its child follows; the first
  // scene's Root is gone.
  EXPECT_EQ(dump["objects"][1], (nlohmann::ordered_json{{"path", "Canvas/Panel"}, {"active", true}}));
  // The tap presses on frame 3 and releases on frame 4.
  auto& log = dump["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "pressed at frame 3"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "released at frame 4"), log.end());
  EXPECT_EQ(dump["frame"], 5);
}

// A browser's frame callback owns the loop: it calls one frame at a time until the run says
// it is over, and the run ends as the blocking loop ends it.
TEST_F(RunnerTest, AFrameAtATimeFromOutsideRunsAsTheBlockingLoopDoes) {
  // Two frames of waiting and one for the press make three calls that return true. The fourth
  // returns false and adds no frame, so the dump also says 3.
  Runner runner(Options("frames 2\ntap 0.5 0.5\n"), Hooks());
  ASSERT_TRUE(runner.Start());
  int frames = 0;
  while (runner.Frame()) ++frames;
  EXPECT_EQ(frames, 3);
  // Asking again after the end must stay false and start nothing, since an outside loop may call
  // once too often.
  EXPECT_FALSE(runner.Frame());
  EXPECT_EQ(runner.Finish(), Runner::EXIT_OK);
  auto dump = Dump();
  EXPECT_EQ(dump["frame"], 3);
  auto& log = dump["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "pressed at frame 3"), log.end());
}

// The first command takes 1 frame and the wait of 0.5 s takes 30 more at 1/60 s each, hence frame
// 31. The reason is the last log entry, and its line number counts from 1.
TEST_F(RunnerTest, AFailedCommandExitsWithThreeAndStillDumps) {
  EXPECT_EQ(Run("frames 1\nuntil active Nowhere timeout 0.5\n"), Runner::EXIT_SCRIPT_FAILED);
  auto dump = Dump();
  EXPECT_EQ(dump["frame"], 31);
  EXPECT_EQ(dump["log"].back(), "Script failed: line 2: no active object 'Nowhere' within 0.500000 s");
}

// The whole script is parsed before the first frame, so the good first line does not run either,
// and no dump is written.
TEST_F(RunnerTest, AMalformedScriptExitsWithTwoBeforeRunning) {
  EXPECT_EQ(Run("frames 1\nfly away\n"), Runner::EXIT_BAD_ARGUMENTS);
  EXPECT_FALSE(std::filesystem::exists(dir / "dump.json"));
}

// A content problem ends the run with the same code as a malformed script, also before a dump can
// be written.
TEST_F(RunnerTest, BadContentExitsWithTwoBeforeRunning) {
  EXPECT_EQ(Run("frames 1\n", "levels/01.json: road: needs two points or more"), Runner::EXIT_BAD_ARGUMENTS);
  EXPECT_FALSE(std::filesystem::exists(dir / "dump.json"));
}

// The line is well formed, so the failure comes while the script runs and gives the script code,
// not the one for bad arguments.
TEST_F(RunnerTest, ClickWithoutAnInterfaceFindsNoSuchObject) {
  EXPECT_EQ(Run("click ButtonPlay\n"), Runner::EXIT_SCRIPT_FAILED);
}

}  // namespace
}  // namespace engine
