// A headless engine stepped at a fixed frame time, for tests of the platform layer.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/TemporaryFolder.h"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
 public:
  EngineFixture() : engine(EngineSettings{dataDir}) { Log::SetStderrEnabled(false); }

  void Step(int frames = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) {
      engine.GetInput().Feed(nextInput);
      nextInput = {};
      engine.RunFrame(seconds);
    }
  }

  // Registers a scene and loads it at once, as at start-up.
  void LoadNow(const std::string& name, SceneManager::Builder builder = [](Scene&) {}) {
    if (!SceneManager::IsRegistered(name)) SceneManager::Register(name, std::move(builder));
    SceneManager::LoadScene(name);
    engine.ProcessLoadingPoint();
  }

  // Declared before the engine, so it goes after it: the engine's quit still writes there.
  TemporaryFolder folder{"towline-test"};
  std::filesystem::path dataDir = folder.Path();
  InputFrame nextInput;
  Engine engine;
};

}  // namespace engine::testing
