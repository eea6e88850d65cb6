// Every shipped pattern as the gameplay scene builds it: the drop onto the road at its start,
// the obstacle layer, the moving obstacles' look-ahead, the level end and the key.
#include "game/content/PatternBuilder.h"

#include "engine/core/EngineFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/content/ContentLibrary.h"
#include "game/level/PatternData.h"
#include "game/objects/ObstacleUnit.h"
#include "game/objects/SplineObstacleUnit.h"
#include "game/objects/TriggerUnit.h"
#include "game/objects/UnitKey.h"
#include "game/scenes/LevelScene.h"

namespace game {
namespace {

class PatternBuilderTest : public engine::testing::EngineFixture {
 protected:
  // Builds pattern `index` of the shipped content and shows it.
  PatternBuilder::Built Show(int index) {
    PatternBuilder::Built built;
    // A scene of its own per pattern: a registered builder outlives this call and what it captured.
    LoadNow("Pattern" + std::to_string(index), [&](engine::Scene&) {
      built = PatternBuilder::Build(ContentLibrary::Get().Patterns()[index], index, LevelScene::ObstacleLayer());
    });
    built.Data->GetGameObject().SetActive(true);
    Step(2);
    return built;
  }

  int PatternCount() const { return static_cast<int>(ContentLibrary::Get().Patterns().size()); }
};

TEST_F(PatternBuilderTest, TheDropRayHitsTheRoadAtItsFirstPoint) {
  for (int i = 0; i < PatternCount(); ++i) {
    SCOPED_TRACE(i);
    auto built = Show(i);
    glm::vec3 start = built.Data->Spline->ControlPointPosition(0);
    auto hit = engine::PhysicsWorld::Current().Raycast(start + glm::vec3(0, 10, 0), {0, -1, 0}, 50.0f);
    ASSERT_TRUE(hit.Hit);
    EXPECT_NEAR(hit.Point.y, start.y, 0.02f);
    EXPECT_EQ(hit.HitCollider->Name().rfind("RoadChunk", 0), 0u) << hit.HitCollider->Name();
    EXPECT_GT(hit.Normal.y, 0.99f);
  }
}

TEST_F(PatternBuilderTest, ObstaclesAreOnTheObstacleLayerAndMovingOnesDoNotSeeThemselves) {
  int layer = LevelScene::ObstacleLayer();
  ASSERT_EQ(engine::Layers::NameToLayer("Obstacle"), layer);
  for (int i = 0; i < PatternCount(); ++i) {
    SCOPED_TRACE(i);
    auto built = Show(i);
    auto obstacles = built.Data->GetGameObject().GetComponentsInChildren<ObstacleUnit>();
    EXPECT_EQ(obstacles.size(), ContentLibrary::Get().Patterns()[i].Obstacles.size());
    for (auto& obstacle : obstacles) EXPECT_EQ(obstacle->GetGameObject().Layer(), layer) << obstacle->Name();
    for (auto& moving : built.Data->GetGameObject().GetComponentsInChildren<SplineObstacleUnit>()) {
      auto& t = moving->GetTransform();
      auto hit = engine::PhysicsWorld::Current().Raycast(t.Position() + glm::vec3(0, 1, 0), t.Forward(), 7.0f,
                                                         1u << layer);
      EXPECT_FALSE(hit.Hit && hit.HitCollider->GetGameObject().Id() == moving->GetGameObject().Id())
          << moving->Name() << " sees its own body";
      EXPECT_TRUE(moving->Follower->Spline());
    }
  }
}

TEST_F(PatternBuilderTest, TheLevelEndSpansTheRoadNearItsEndAndTheKeyRunsOnTheRoad) {
  for (int i = 0; i < PatternCount(); ++i) {
    SCOPED_TRACE(i);
    auto built = Show(i);
    auto& spline = *built.Data->Spline;
    auto ends = built.Data->GetGameObject().GetComponentsInChildren<TriggerUnit>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->Type, TriggerType::LevelEnd);
    auto box = ends[0]->GetGameObject().GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_GT(box->Size().x, ContentLibrary::Get().Patterns()[i].RoadWidth);
    glm::vec3 end = spline.ControlPointPosition(spline.ControlPointCount() - 1);
    EXPECT_NEAR(glm::distance(ends[0]->GetTransform().Position(), end), PatternBuilder::END_BEFORE, 0.5f);

    ASSERT_TRUE(built.Key);
    EXPECT_EQ(built.Key->Follower->Spline().Get(), &spline);
    auto trigger = built.Key->GetGameObject().GetComponent<engine::Collider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->IsTrigger());
  }
}

}  // namespace
}  // namespace game
