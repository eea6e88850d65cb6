// Every kind of scenery has a model: props stand on the ground, turning parts turn about a
// mount, drifting kinds make clusters of small things.
#include "game/content/SceneryProps.h"

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace game {
namespace {

using Kind = PatternContent::SceneryKind;

// The loop counts enum values from 0 up to Smoke, so it covers the whole enum only while Smoke is
// the last kind; one added after it would go unchecked. Drifting kinds are tested through Cluster
// alone and leave the loop early, before Build is called.
TEST(SceneryPropsTest, EveryKindHasAModelAndOnlyTheTurningOnesSpin) {
  const Kind spinning[] = {Kind::Windmill, Kind::Turbine, Kind::Crane, Kind::Lighthouse};
  PatternContent::Look look;
  for (int k = 0; k <= static_cast<int>(Kind::Smoke); ++k) {
    PatternContent::Scenery item;
    item.Kind = static_cast<Kind>(k);
    SCOPED_TRACE(k);
    if (SceneryProps::Drifts(item.Kind)) {
      EXPECT_GT(SceneryProps::Cluster(item.Kind, look, 3).Build("Cluster")->VertexCount(), 0);
      continue;
    }
    auto parts = SceneryProps::Build(item, look, 3);
    auto still = parts.Still.Build("Prop");
    ASSERT_GT(still->VertexCount(), 0);
    // The lowest vertex may reach 0.6 below the origin, which leaves room for parts sunk into the
    // ground.
    EXPECT_GE(still->GetBounds().Min().y, -0.6f) << "stands on its origin";
    bool spins = std::find(std::begin(spinning), std::end(spinning), item.Kind) != std::end(spinning);
    EXPECT_EQ(parts.Spins, spins);
    if (spins) {
      EXPECT_GT(parts.Spinner.Build("Spinner")->VertexCount(), 0);
      EXPECT_NE(parts.SpinSpeed, 0.0f);
    }
  }
}

TEST(SceneryPropsTest, ThePatternsColoursPaintTheProps) {
  PatternContent::Look look;
  look.Leaves = {0.9f, 0.1f, 0.5f};
  PatternContent::Scenery tree;
  tree.Kind = Kind::Tree;
  auto colours = SceneryProps::Build(tree, look, 1).Still.Build("Tree")->Colors();
  // The match is exact on red, green and blue, with alpha dropped, so it works only while the leaf
  // colour reaches the vertices unshaded. One such vertex is enough.
  auto leafy = std::count_if(colours.begin(), colours.end(), [&](glm::vec4 c) { return glm::vec3(c) == look.Leaves; });
  EXPECT_GT(leafy, 0);
  tree.HasColour = true;
  tree.Colour = {0.2f, 0.3f, 0.9f};
  colours = SceneryProps::Build(tree, look, 1).Still.Build("Tree")->Colors();
  EXPECT_TRUE(std::none_of(colours.begin(), colours.end(), [&](glm::vec4 c) { return glm::vec3(c) == look.Leaves; }))
      << "the prop's own colour replaces the look's";
}

}  // namespace
}  // namespace game
