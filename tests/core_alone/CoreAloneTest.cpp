// The core linked alone, as the scores server links it: a scene runs its frames and the
// preference store keeps a value, with no window, physics or drawing in the program.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

struct Counter : Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(CoreAloneTest, RunsASceneAndKeepsAPreference) {
  Log::SetStderrEnabled(false);
  TemporaryFolder folder("towline-core");
  Ref<Counter> counter;
  {
    Engine engine(EngineSettings{folder.Path()});
    SceneManager::Register("Server", [&](Scene&) { counter = GameObject::Create("Tick")->AddComponent<Counter>(); });
    ASSERT_TRUE(SceneManager::LoadScene("Server"));
    engine.ProcessLoadingPoint();
    engine.RunFrame(1.0 / 60.0);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(counter->updates, 2);
    EXPECT_TRUE(engine.GetPreferences().SetString("Best", "42"));
  }
  EXPECT_EQ(PreferenceStore(folder.Path() / "prefs.sqlite").GetString("Best"), "42");
}

}  // namespace
}  // namespace engine
