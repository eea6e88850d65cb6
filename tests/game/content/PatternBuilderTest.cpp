// Every shipped pattern as the gameplay scene builds it: the drop onto the road at its start,
// the obstacle layer, the moving obstacles' look-ahead, what the moving ones move in and how
// they look, the level end and the key.
#include "game/content/PatternBuilder.h"

#include <set>
#include <tuple>

#include "engine/core/EngineFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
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

// The mesh of the object named `name` under `root`, if there is one.
std::shared_ptr<engine::Mesh> MeshOf(engine::GameObject& root, const std::string& name) {
  for (auto& filter : root.GetComponentsInChildren<engine::MeshFilter>())
    if (filter->GetGameObject().Name() == name) return filter->sharedMesh;
  return nullptr;
}

size_t Colours(const engine::Mesh& mesh) {
  std::set<std::tuple<float, float, float>> colours;
  for (auto c : mesh.Colors()) colours.insert({c.r, c.g, c.b});
  return colours.size();
}

// A gate is a bar between posts, a rising post comes out of a collar, a sliding block runs on
// a rail as long as its travel, and none of them is a block of one colour.
TEST_F(PatternBuilderTest, WhatMovesAcrossTheRoadShowsWhatItMovesIn) {
  using Motion = PatternContent::Motion;
  int seen = 0;
  for (int i = 0; i < PatternCount(); ++i) {
    auto built = Show(i);
    const auto& obstacles = ContentLibrary::Get().Patterns()[i].Obstacles;
    for (size_t k = 0; k < obstacles.size(); ++k) {
      const auto& o = obstacles[k];
      if (o.Kind != PatternContent::ObstacleKind::Animated) continue;
      SCOPED_TRACE("pattern " + std::to_string(i) + ", obstacle " + std::to_string(k));
      std::string name = "Obstacle" + std::to_string(k);
      auto& root = built.Data->GetGameObject();
      auto guide = MeshOf(root, name + (o.Movement == Motion::Swing ? "Gantry" : "Guide"));
      ASSERT_TRUE(guide);
      glm::vec3 size = guide->GetBounds().Extents() * 2.0f;
      bool bar = o.Form == PatternContent::Shape::Box && o.Size.x > o.Size.z;
      if (o.Movement == Motion::Slide) {
        EXPECT_GE(size.x, 2.0f * o.Amplitude + o.Size.x) << "the rail";
      } else if (o.Movement == Motion::Rise && bar) {
        EXPECT_TRUE(size.x > o.Size.x && size.y >= o.Size.y) << "posts beyond the bar's ends, as high as it stands";
      } else if (o.Movement == Motion::Rise) {
        EXPECT_GT(size.x, o.Size.x) << "the collar";
      }
      std::shared_ptr<engine::Mesh> model;
      for (auto& unit : root.GetComponentsInChildren<ObstacleUnit>())
        if (unit->GetGameObject().Name() == name) model = MeshOf(unit->GetGameObject(), "Model");
      ASSERT_TRUE(model);
      EXPECT_GE(Colours(*model), 2u) << "striped";
      ++seen;
    }
  }
  EXPECT_GT(seen, 5);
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
