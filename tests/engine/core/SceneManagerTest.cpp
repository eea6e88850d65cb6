// Scene loading: single and additive, the loading point, survivors, refusals.
#include "EngineFixture.h"

namespace engine::testing {
namespace {

// Checks what scene loads create, keep and destroy. Tests register builders by scene name, request
// loads, and step a frame so that the requests take effect. CountNamed then counts surviving root
// objects, while the two behaviours below cover a load requested from inside a creation hook and
// the moment its result becomes visible to Update.
class SceneManagerTest : public EngineFixture {
 protected:
  int CountNamed(const std::string& name) {
    int n = 0;
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
      for (GameObject* root : SceneManager::GetSceneAt(i).RootObjects()) n += root->Name() == name;
    // The persistent scene is not part of SceneCount, so its roots need a pass of their own.
    for (GameObject* root : SceneManager::Current().PersistentScene().RootObjects()) n += root->Name() == name;
    return n;
  }
};

struct RequestsHud : Behaviour {
  void Awake() override { SceneManager::LoadScene("HUD", LoadSceneMode::Additive); }
};

struct SeesHudOnFirstUpdate : Behaviour {
  bool sawHud = false;
  bool updated = false;
  void Update() override {
    // Only the first Update samples the scene list; a HUD arriving later must not turn the result
    // true.
    if (!updated) sawHud = SceneManager::GetSceneByName("HUD") != nullptr;
    updated = true;
  }
};

TEST_F(SceneManagerTest, TenSingleReloadsLeaveOneCopyOfEachSceneAndTheSurvivors) {
  SceneManager::Register("HUD", [](Scene&) { GameObject::Create("HudRoot"); });
  SceneManager::Register("Level", [](Scene&) {
    // Each load of Level requests HUD again from Awake, so a reload that failed to remove the old
    // HUD would pile up copies.
    GameObject::Create("LevelRoot")->AddComponent<RequestsHud>();
  });
  LoadNow("Level");
  auto survivor = GameObject::Create("Survivor");
  DontDestroyOnLoad(*survivor);
  for (int i = 0; i < 10; ++i) {
    SceneManager::LoadScene("Level");
    Step();
  }
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Level");
  EXPECT_EQ(CountNamed("LevelRoot"), 1);
  EXPECT_EQ(CountNamed("HudRoot"), 1);
  EXPECT_TRUE(survivor);
  // One LevelRoot, one HudRoot and the survivor.
  EXPECT_EQ(engine.GetHierarchy().ObjectCount(), 3);
}

TEST_F(SceneManagerTest, ASceneRequestedDuringCreationLoadsBeforeTheFirstUpdate) {
  SceneManager::Register("HUD", [](Scene&) {});
  Ref<SeesHudOnFirstUpdate> watcher;
  LoadNow("Level", [&](Scene&) {
    auto go = GameObject::Create("Level");
    go->AddComponent<RequestsHud>();
    watcher = go->AddComponent<SeesHudOnFirstUpdate>();
  });
  Step();
  EXPECT_TRUE(watcher->updated);
  EXPECT_TRUE(watcher->sawHud);
}

TEST_F(SceneManagerTest, LoadsTakeEffectAtTheEndOfTheFrameWithANotification) {
  std::vector<std::string> loaded;
  SceneManager::SceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
  LoadNow("A");
  SceneManager::Register("B", [](Scene&) {});
  SceneManager::LoadScene("B", LoadSceneMode::Additive);
  // The request is only queued here; B is counted after the next step.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  Step();
  EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "A");
}

TEST_F(SceneManagerTest, AnUnknownSceneIsRefusedAndChangesNothing) {
  LoadNow("A", [](Scene&) { GameObject::Create("Kept"); });
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // The step gives a wrongly queued load the chance to show itself before A is checked.
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "A");
  EXPECT_EQ(CountNamed("Kept"), 1);
  EXPECT_TRUE(Log::Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneManagerTest, AnObjectMovedIntoASceneGoesWithIt) {
  SceneManager::Register("HUD", [](Scene&) {});
  LoadNow("A");
  SceneManager::LoadScene("HUD", LoadSceneMode::Additive);
  // HUD must have finished loading, since the pointer looked up by name is dereferenced below.
  Step();
  auto go = GameObject::Create("Moved");
  SceneManager::MoveGameObjectToScene(*go, *SceneManager::GetSceneByName("HUD"));
  SceneManager::LoadScene("A");
  Step();
  EXPECT_FALSE(go);
}

}  // namespace
}  // namespace engine::testing
