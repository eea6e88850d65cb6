// Spinning props: the spin continues from the heading the prop had and straightens any tilt.
#include "engine/core/EngineFixture.h"
#include "game/objects/RotateObject.h"

namespace game {
namespace {

class RotateObjectTest : public engine::testing::EngineFixture {};

TEST_F(RotateObjectTest, ItTurnsOnFromItsHeadingAtItsRateAndStandsUpright) {
  LoadNow("Level");
  auto prop = engine::GameObject::Create("Windmill");
  prop->GetTransform().SetLocalRotation(engine::Euler(20, 30, 0));
  auto rotate = prop->AddComponent<RotateObject>();
  rotate->RotationSpeed = 90.0f;
  EXPECT_NEAR(rotate->Angle(), 30.0f, 1e-3f);
  Step(4, 0.25);
  EXPECT_NEAR(rotate->Angle(), 120.0f, 1e-3f);
  glm::quat expected = engine::Euler(0, 120, 0);
  EXPECT_NEAR(std::abs(glm::dot(prop->GetTransform().LocalRotation(), expected)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace game
