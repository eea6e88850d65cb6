// Every trailer of the catalogue: what the game finds on it, and a load that stays put.
#include "game/content/TrailerBuilder.h"

#include "engine/core/EngineFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "game/content/ContentLibrary.h"
#include "game/vehicle/CargoUnit.h"
#include "game/vehicle/Trailer.h"

namespace game {
namespace {

// Loads each trailer into a scene of its own, so the checks run on built objects and not just on
// catalogue data. The index picks the trailer and also makes the scene name unique.
class TrailerBuilderTest : public engine::testing::EngineFixture {
 protected:
  engine::Ref<Trailer> OnFlatGround(int index) {
    engine::Ref<Trailer> trailer;
    LoadNow("Flat" + std::to_string(index), [&](engine::Scene&) {
      auto ground = engine::GameObject::Create("Ground");
      // A square of 100 by 100 at height 0, made of two triangles that share the diagonal from
      // corner 0 to corner 2. Both are wound so that their normals point up; a new corner order
      // has to keep that.
      ground->AddComponent<engine::MeshCollider>()->SetMesh({{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}},
                                                            {0, 1, 2, 0, 2, 3});
      trailer = TrailerBuilder::Build(Catalogue().Trailers[index], index);
    });
    trailer->GetTransform().SetPosition({0, 0, 0});
    trailer->GetGameObject().SetActive(true);
    return trailer;
  }
  static const CatalogueContent& Catalogue() { return ContentLibrary::Get().Catalogue(); }
};

TEST_F(TrailerBuilderTest, TrailersAndCargoCarryWhatTheGameLooksFor) {
  for (int i = 0; i < static_cast<int>(Catalogue().Trailers.size()); ++i) {
    SCOPED_TRACE(i);
    auto trailer = OnFlatGround(i);
    const auto& content = Catalogue().Trailers[i];
    EXPECT_TRUE(trailer->CompareTag("PlayerTrailer"));
    for (auto& collider : trailer->GetGameObject().GetComponentsInChildren<engine::Collider>())
      EXPECT_TRUE(collider->CompareTag("PlayerTrailer")) << collider->Name();
    EXPECT_EQ(trailer->Hinge->Anchor(), TrailerBuilder::HitchAnchor(content));
    ASSERT_EQ(trailer->Cargo.Count(), content.Load.Count);
    EXPECT_EQ(trailer->MaxCargoCount, content.Load.Count);
    for (auto& unit : trailer->Cargo) {
      auto& t = unit->GetTransform();
      EXPECT_EQ(unit->Trailer.Get(), trailer.Get());
      EXPECT_EQ(unit->RewardCoins, content.Load.RewardCoins);
      EXPECT_EQ(unit->StartPos, t.LocalPosition());
      // At least two children are needed for the next checks to make sense: with a single child,
      // first and last would be the same object, expected to be both active and hidden.
      ASSERT_GE(t.ChildCount(), 2);
      EXPECT_TRUE(t.GetChild(0).GetGameObject().ActiveSelf()) << "the intact model first";
      EXPECT_FALSE(t.GetChild(t.ChildCount() - 1).GetGameObject().ActiveSelf()) << "the broken form last, hidden";
    }
  }
}

TEST_F(TrailerBuilderTest, CargoFitsOnTheBedApartFromEachOther) {
  for (const auto& trailer : Catalogue().Trailers) {
    SCOPED_TRACE(trailer.Name);
    auto positions = TrailerBuilder::CargoPositions(trailer);
    glm::vec3 half = trailer.Load.Size * 0.5f;
    for (size_t a = 0; a < positions.size(); ++a) {
      // The outer edge of a unit is its centre distance plus half its size. With a centre at 0.5
      // and a half size of 0.4 it lies at 0.9, which must not pass half the bed less the rim.
      EXPECT_LE(std::abs(positions[a].x) + half.x, trailer.BedSize.x * 0.5f - TrailerBuilder::RIM_THICKNESS);
      EXPECT_LE(std::abs(positions[a].z) + half.z, trailer.BedSize.z * 0.5f - TrailerBuilder::RIM_THICKNESS);
      for (size_t b = a + 1; b < positions.size(); ++b) {
        // Centre distance minus size gives the free space on each axis, negative where the units
        // overlap. Centres 1.0 apart with a size of 0.9 leave 0.1, which passes. One horizontal
        // axis is enough; height is not looked at, so units stacked on each other would fail.
        glm::vec3 gap = glm::abs(positions[a] - positions[b]) - trailer.Load.Size;
        EXPECT_TRUE(gap.x > 0.05f || gap.z > 0.05f) << a << " and " << b << " touch";
      }
    }
  }
}

TEST_F(TrailerBuilderTest, EveryTrailerHitchesLevelBehindEveryCar) {
  // A tongue pulled up or down at the hitch tilts the trailer, which then sways behind a
  // long car and throws its load.
  for (const auto& trailer : Catalogue().Trailers)
    for (const auto& car : Catalogue().Cars) {
      SCOPED_TRACE(trailer.Name + " behind " + car.Name);
      EXPECT_NEAR(car.Hitch.y, TrailerBuilder::HitchAnchor(trailer).y, 0.06f);
    }
}

TEST_F(TrailerBuilderTest, AStandingTrailerKeepsItsWholeLoad) {
  for (int i = 0; i < static_cast<int>(Catalogue().Trailers.size()); ++i) {
    SCOPED_TRACE(i);
    auto trailer = OnFlatGround(i);
    // Unhitched, the hinge would pin the tongue to the world's origin.
    trailer->Hinge->SetEnabled(false);
    Step(180);
    // The count catches units taken off the list, and the loop below catches units that are still
    // listed but no longer active.
    EXPECT_EQ(trailer->Cargo.Count(), trailer->MaxCargoCount);
    for (auto& unit : trailer->Cargo) EXPECT_TRUE(unit->IsActive());
  }
}

}  // namespace
}  // namespace game
