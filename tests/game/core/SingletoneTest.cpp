// The manager accessor: created on demand exactly once, the manager created last wins, and
// destruction clears the instance only when it is the current one.
#include "engine/core/EngineFixture.h"
#include "game/core/Singletone.h"

namespace game {
namespace {

class ProbeManager : public Singletone<ProbeManager> {
 public:
  int Value = 0;
};

class SingletoneTest : public engine::testing::EngineFixture {
 protected:
  SingletoneTest() {
    // The per-type values are static, like the game's; each case starts them afresh.
    ProbeManager::IsDestroyed = false;
    ProbeManager::IsDestructable = false;
    engine::Log::ClearMemory();
    LoadNow("Level");
  }

  static int Managers() { return static_cast<int>(engine::FindObjectsOfType<ProbeManager>().size()); }
  static int CreationLines() { return engine::Log::CountContaining("Singletone Create ProbeManager"); }

  // A scene with two managers of the type, the second created last.
  std::pair<engine::Ref<ProbeManager>, engine::Ref<ProbeManager>> LoadSceneWithTwo() {
    std::pair<engine::Ref<ProbeManager>, engine::Ref<ProbeManager>> made;
    LoadNow("Two", [&made](engine::Scene&) {
      made.first = engine::GameObject::Create("First")->AddComponent<ProbeManager>();
      made.second = engine::GameObject::Create("Second")->AddComponent<ProbeManager>();
    });
    return made;
  }
};

TEST_F(SingletoneTest, AMissingManagerIsCreatedOnceOnAnObjectNamedAfterItsType) {
  EXPECT_FALSE(ProbeManager::HasInstance());
  EXPECT_EQ(Managers(), 0);
  engine::Ref<ProbeManager> first = ProbeManager::Instance();
  EXPECT_TRUE(ProbeManager::HasInstance());
  EXPECT_EQ(first->Name(), "ProbeManager");
  EXPECT_EQ(ProbeManager::Instance(), first);
  EXPECT_EQ(Managers(), 1);
  EXPECT_EQ(CreationLines(), 1);
  EXPECT_EQ(engine::Log::Entries().back().text, "Singletone Create ProbeManager");
}

TEST_F(SingletoneTest, TheManagerCreatedLastIsTheInstanceAndTheEarlierOneStaysAlive) {
  auto [first, second] = LoadSceneWithTwo();
  EXPECT_EQ(ProbeManager::Instance(), second);
  engine::Destroy(first->GetGameObject());
  Step();
  EXPECT_EQ(ProbeManager::Instance(), second);
  EXPECT_FALSE(ProbeManager::IsDestroyed);
  EXPECT_EQ(CreationLines(), 0);
}

TEST_F(SingletoneTest, DestroyingTheInstanceMarksItDestroyedAndTheNextAccessCreatesABareOne) {
  auto [first, second] = LoadSceneWithTwo();
  second->Value = 5;
  engine::Destroy(second->GetGameObject());
  // A destroyed manager reads as none at once, before the destruction step.
  EXPECT_FALSE(ProbeManager::HasInstance());
  Step();
  EXPECT_TRUE(ProbeManager::IsDestroyed);
  // The earlier one is not brought back: nothing searches the scenes.
  auto fresh = ProbeManager::Instance();
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh->Value, 0);
  EXPECT_EQ(CreationLines(), 1);
}

TEST_F(SingletoneTest, AManagerOfAnUnloadedSceneIsCreatedAnewUnlessDestructable) {
  ProbeManager::Instance();
  LoadNow("Other");
  EXPECT_TRUE(ProbeManager::IsDestroyed);
  ProbeManager::IsDestructable = true;
  EXPECT_FALSE(ProbeManager::Instance());
  ProbeManager::IsDestructable = false;
  EXPECT_TRUE(ProbeManager::Instance());
  EXPECT_EQ(CreationLines(), 2);
}

}  // namespace
}  // namespace game
