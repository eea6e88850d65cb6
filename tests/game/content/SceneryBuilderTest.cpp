// Scenery beside a road: rows kept off the roads, still props merged into blocks, turning
// parts that spin on their own and drifting clouds kept by emitters.
#include "game/content/SceneryBuilder.h"

#include "engine/core/EngineFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/TrackSpline.h"
#include "game/objects/ClusterEmitter.h"
#include "game/objects/CombineChildren.h"
#include "game/objects/RotateObject.h"

namespace game {
namespace {

using Kind = PatternContent::SceneryKind;

PatternContent::Scenery Prop(Kind kind, float percent, float lateral, bool scattered = false) {
  PatternContent::Scenery item;
  item.Kind = kind;
  item.At = {percent, lateral, 0.0f};
  item.Scattered = scattered;
  return item;
}

class SceneryBuilderTest : public engine::testing::EngineFixture {
 protected:
  SceneryBuilderTest() { spline.SetControlPoints({{0, 0.2f, 0}, {0, 0.2f, 100}, {0, 0.2f, 200}}); }

  // The scenery of `items` beside a straight road 200 m long, with a moving obstacle's road
  // crossing it half way.
  engine::GameObject& Build(const std::vector<PatternContent::Scenery>& items) {
    LoadNow("Scenery", [&](engine::Scene&) {
      root = engine::GameObject::Create("Scenery");
      SceneryBuilder builder(frame, look, *root);
      builder.KeepClearOf({{-50, 0, 100}, {50, 0, 100}});
      builder.Build(items);
    });
    return *root;
  }

  engine::TrackSpline spline;
  RoadFrame frame{spline, 7.0f};
  PatternContent::Look look;
  engine::Ref<engine::GameObject> root;
};

TEST_F(SceneryBuilderTest, RowsKeepOffTheRoadsAndPropsPlacedByHandStayWhereTheyAre) {
  const struct {
    PatternContent::Scenery item;
    bool kept;
  } cases[] = {
      {Prop(Kind::Tree, 0.2f, 4.0f, true), false},    // a row's tree on the verge
      {Prop(Kind::Tree, 0.2f, 20.0f, true), true},    // and well off it
      {Prop(Kind::Bush, 0.3f, 8.0f, true), true},     // a small prop just past the verge
      {Prop(Kind::House, 0.3f, 8.0f, true), false},   // a house there would reach the road
      {Prop(Kind::Tree, 0.5f, 30.0f, true), false},   // on the moving obstacle's road
      {Prop(Kind::Tree, 0.7f, 2.0f), true},           // placed by hand, trusted
  };
  std::vector<PatternContent::Scenery> items;
  for (auto& c : cases) items.push_back(c.item);
  auto& scenery = Build(items);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    std::string name = std::string(i == 3 ? "House" : i == 2 ? "Bush" : "Tree") + std::to_string(i);
    bool found = false;
    for (auto* block : scenery.GetTransform().Children()) found |= block->Find(name) != nullptr;
    EXPECT_EQ(found, cases[i].kept) << name;
  }
}

TEST_F(SceneryBuilderTest, StillPropsMergeIntoBlocksAndTurningPartsSpinApart) {
  auto& scenery = Build({Prop(Kind::Tree, 0.1f, 15.0f), Prop(Kind::Pine, 0.15f, -15.0f), Prop(Kind::Windmill, 0.2f, 30.0f)});
  auto* block = scenery.GetTransform().Find("SceneryBlock0");
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->GetGameObject().GetComponent<CombineChildren>());
  auto* spinner = scenery.GetTransform().Find("Spinners/Windmill2/Mount/Spinner");
  ASSERT_NE(spinner, nullptr);
  auto rotate = spinner->GetGameObject().GetComponent<RotateObject>();
  ASSERT_TRUE(rotate);
  float before = rotate->Angle();
  Step(30);
  EXPECT_NEAR(rotate->Angle() - before, rotate->RotationSpeed * 0.5f, 1.0f);
  int props = 0;
  for (const char* name : {"Tree0", "Pine1", "Windmill2"}) {
    auto& prop = block->Find(name)->GetGameObject();
    EXPECT_FALSE(prop.GetComponent<engine::MeshRenderer>()->Enabled()) << name << " is drawn by the merged block now";
    props += prop.GetComponent<engine::MeshFilter>()->sharedMesh->VertexCount();
  }
  // Props share one material, their colours in their vertices: the block is one mesh.
  auto merged = block->GetGameObject().GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->sharedMesh->VertexCount(), props);
  EXPECT_TRUE(block->GetGameObject().GetComponent<engine::MeshRenderer>()->Enabled());
  EXPECT_TRUE(spinner->GetGameObject().GetComponent<engine::MeshRenderer>()->Enabled()) << "turning parts stay apart";
}

TEST_F(SceneryBuilderTest, DriftingKindsAreEmittersOfHiddenClusters) {
  auto snow = Prop(Kind::Snow, 0.5f, 0.0f, true);
  snow.Height = 16.0f;
  auto& scenery = Build({snow});
  auto* emitter = scenery.GetTransform().Find("Weather/Snow0");
  ASSERT_NE(emitter, nullptr) << "a row's cloud is not kept off the roads";
  EXPECT_NEAR(emitter->Position().y, 16.2f, 1e-3f);
  EXPECT_NEAR(emitter->Forward().y, -1.0f, 1e-3f) << "snow falls";
  auto drifts = emitter->GetGameObject().GetComponent<ClusterEmitter>();
  ASSERT_TRUE(drifts);
  ASSERT_EQ(drifts->Clusters.Count(), 2);
  for (auto& cluster : drifts->Clusters) EXPECT_FALSE(cluster->GetGameObject().ActiveSelf());
  Step(2);
  EXPECT_EQ(drifts->_clusters.Count(), drifts->MaxClusters);
}

}  // namespace
}  // namespace game
