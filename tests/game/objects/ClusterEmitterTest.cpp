// The cluster emitter's pool: copies made once at start, spawned one per turn at a spot
// across the emitter's forward axis, carried along it and put away at the end of their life;
// the shadow each casts on the ground under it.
#include "engine/core/EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/objects/ClusterEmitter.h"

namespace game {
namespace {

constexpr double FRAME = 0.25;

class ClusterEmitterTest : public engine::testing::EngineFixture {
 protected:
  ClusterEmitterTest() {
    engine::Random::InitState(7);
    engine::Log::ClearMemory();
    LoadNow("Sky");
    for (const char* name : {"Cloud", "Puff"}) {
      auto cloud = engine::GameObject::Create(name);
      engine::GameObject::Create("Part")->GetTransform().SetParent(&cloud->GetTransform(), false);
      cloud->SetActive(false);
      templates.push_back(cloud);
    }
    auto object = engine::GameObject::Create("Emitter");
    object->GetTransform().SetPositionAndRotation({10, 5, 0}, engine::Euler(0, 90, 0));  // forward is +x
    emitter = object->AddComponent<ClusterEmitter>();
    for (auto& cloud : templates) emitter->Clusters.Add(engine::Ref<engine::Transform>(cloud->GetTransform()));
    emitter->ClusterAcceleration = 4.0f;  // one unit a frame
    emitter->LifeTime = 1.0f;
    emitter->Size = {2.0f, 2.0f};
  }

  static int Copies() {
    int count = 0;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().RootObjects())
      count += root->Name().ends_with("(Clone)") ? 1 : 0;
    return count;
  }
  bool Active(int i) { return emitter->_clusters[i]->GetGameObject().ActiveSelf(); }

  std::vector<engine::Ref<engine::GameObject>> templates;
  engine::Ref<ClusterEmitter> emitter;
};

TEST_F(ClusterEmitterTest, NoPoolSpawnsNothing) {
  emitter->SpawnRate = 0.5f;
  Step(20, FRAME);
  EXPECT_EQ(Copies(), 0);
  EXPECT_TRUE(emitter->_clusters.Empty());
}

TEST_F(ClusterEmitterTest, WithoutTemplatesTheStartStopsWithAnErrorAndNothingIsEverSpawned) {
  emitter->Clusters.Clear();
  emitter->MaxClusters = 2;
  emitter->SpawnRate = 0.5f;
  Step(20, FRAME);
  EXPECT_EQ(engine::Log::CountContaining("Exception in Start of Emitter"), 1);
  EXPECT_EQ(Copies(), 0);
}

TEST_F(ClusterEmitterTest, ThePoolIsMadeOnceAndACopyLivesItsTimeThenWaitsForTheNextTurn) {
  emitter->MaxClusters = 3;
  emitter->SpawnRate = 10.0f;
  Step(1, FRAME);
  EXPECT_EQ(Copies(), 3);
  ASSERT_EQ(emitter->_clusters.Count(), 3);
  EXPECT_EQ(emitter->_clustersLifetime.Count(), 3);
  // The first turn spawns the first copy only, where the emitter is, at a scale of 2.
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Active(1));
  EXPECT_FALSE(Active(2));
  EXPECT_EQ(emitter->_clusters[0]->LocalScale(), glm::vec3(2.0f));
  EXPECT_NEAR(emitter->_clusters[0]->Position().x, 11.0f, 1e-4f);  // moved in its first frame

  Step(3, FRAME);
  EXPECT_NEAR(emitter->_clustersLifetime[0], 1.0f, 1e-6f);
  Step(1, FRAME);
  // At its life time it still moved in that frame, then went out.
  EXPECT_FALSE(Active(0));
  EXPECT_NEAR(emitter->_clusters[0]->Position().x, 15.0f, 1e-4f);

  // The spawner's next turn, 10 s after the first, takes the first inactive copy.
  for (int frame = 0; frame < 60 && !Active(0); ++frame) Step(1, FRAME);
  EXPECT_NEAR(engine::Time::GameTime(), 10.25, FRAME + 1e-6);
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Active(1));
  EXPECT_NEAR(emitter->_clusters[0]->Position().x, 10.0f, 1e-4f);
  EXPECT_EQ(emitter->_clustersLifetime[0], 0.0f);
  EXPECT_EQ(Copies(), 3);
}

TEST_F(ClusterEmitterTest, CopiesSpawnAcrossTheForwardAxisWithinTheShapesRadius) {
  emitter->MaxClusters = 40;
  emitter->SpawnRate = 0.0f;  // one a frame
  emitter->ClusterAcceleration = 0.0f;
  emitter->LifeTime = 100.0f;
  emitter->Shape = {2.0f, 3.0f};
  Step(45, FRAME);
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(Active(i)) << i;
    glm::vec3 offset = emitter->_clusters[i]->Position() - glm::vec3(10, 5, 0);
    EXPECT_NEAR(offset.x, 0.0f, 1e-4f) << i;
    EXPECT_LE(glm::length(offset), 3.0f + 1e-4f) << i;
  }
}

// A live copy's shadow lies straight under it, ShadowDrop under the emitter, at its scale,
// and goes away with it.
TEST_F(ClusterEmitterTest, EachLiveCopyCastsItsShadowOnTheGroundUnderIt) {
  auto shadow = engine::GameObject::Create("Shadow");
  shadow->SetActive(false);
  emitter->Shadow = engine::Ref<engine::Transform>(shadow->GetTransform());
  emitter->ShadowDrop = 5.0f;
  emitter->MaxClusters = 2;
  emitter->SpawnRate = 10.0f;
  emitter->Shape = {3.0f, 3.0f};
  Step(2, FRAME);
  ASSERT_EQ(emitter->_shadows.Count(), 2);
  auto& cloud = *emitter->_clusters[0];
  auto& cast = *emitter->_shadows[0];
  ASSERT_TRUE(Active(0));
  EXPECT_TRUE(cast.GetGameObject().ActiveSelf());
  EXPECT_FALSE(emitter->_shadows[1]->GetGameObject().ActiveSelf()) << "its copy is not spawned yet";
  EXPECT_NEAR(cast.Position().x, cloud.Position().x, 1e-4f);
  EXPECT_NEAR(cast.Position().z, cloud.Position().z, 1e-4f);
  EXPECT_NEAR(cast.Position().y, 0.0f, 1e-4f);
  EXPECT_GT(std::abs(cloud.Position().y - 5.0f) + std::abs(cloud.Position().z), 1.0f) << "spawned off the axis";
  EXPECT_EQ(cast.LocalScale(), cloud.LocalScale());
  Step(3, FRAME);
  ASSERT_FALSE(Active(0));
  EXPECT_FALSE(cast.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
