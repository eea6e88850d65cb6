// Sprites facing the main camera after each frame: parallel to the screen, or turned to the
// camera's position with the world's up kept.
#include "engine/core/EngineFixture.h"
#include "engine/render/Camera.h"
#include "game/objects/BillboardSprite.h"
#include "game/objects/Tags.h"

namespace game {
namespace {

class BillboardSpriteTest : public engine::testing::EngineFixture {
 protected:
  BillboardSpriteTest() {
    LoadNow("Level");
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(Tags::MAIN_CAMERA);
    camera->GetTransform().SetPositionAndRotation({0, 10, -10}, engine::Euler(45, 0, 0));
    camera->AddComponent<engine::Camera>();
  }

  // A sprite after its first frame.
  engine::Transform& Sprite(bool alignNotLook) {
    auto sprite = engine::GameObject::Create("Tree");
    sprite->GetTransform().SetPosition({10, 0, 0});
    sprite->AddComponent<BillboardSprite>()->alignNotLook = alignNotLook;
    Step();
    return sprite->GetTransform();
  }
};

TEST_F(BillboardSpriteTest, AlignedItTakesTheCamerasForwardAxis) {
  glm::vec3 cameraForward = engine::Camera::Main()->GetTransform().Forward();
  EXPECT_NEAR(glm::distance(Sprite(true).Forward(), cameraForward), 0.0f, 1e-4f);
}

TEST_F(BillboardSpriteTest, LookingItPointsAtTheCameraAndStaysUpright) {
  glm::vec3 towardsCamera = glm::normalize(glm::vec3(0, 10, -10) - glm::vec3(10, 0, 0));
  engine::Transform& sprite = Sprite(false);
  EXPECT_NEAR(glm::distance(sprite.Forward(), towardsCamera), 0.0f, 1e-4f);
  EXPECT_NEAR(sprite.Right().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace game
