// The scene rig of the matcap pipeline: the shadow cameras look at the car and its trailer
// along the light from above, and standard lit materials are drawn through matcap copies.
#include "game/render/MatcapSceneRig.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"
#include "game/render/MatcapShaders.h"
#include "game/render/MatcapedRenderingAsset.h"
#include "game/level/LevelFixture.h"

namespace game::testing {
namespace {

// All four tiers get the same pattern, so the tests do not depend on which tier is current.
std::shared_ptr<MatcapedRenderingAsset> Configuration(bool doubleShadows) {
  auto config = std::make_shared<MatcapedRenderingAsset>();
  GraphicsPattern pattern;
  pattern.useShadows = true;
  pattern.useDoubleShadows = doubleShadows;
  // Twice as wide as high, which is the aspect of 2 the shadow cameras are checked for.
  pattern.shadowMapResolution = {512, 256};
  config->graphicsPatterns.assign(4, pattern);
  return config;
}

engine::Ref<MatcapSceneRig> AddRig(std::shared_ptr<MatcapedRenderingAsset> config) {
  auto rig = engine::GameObject::Create(MatcapSceneRig::NAME)->AddComponent<MatcapSceneRig>();
  // Set before the first Step, so the rig already has this configuration in its first frame.
  rig->Configuration = std::move(config);
  return rig;
}

class MatcapSceneRigLevelTest : public LevelFixture {
 public:
  // Where the camera looks: LIGHT_DISTANCE along its view from where it stands.
  static glm::vec3 AimOf(const engine::Camera& camera) {
    // Gives the aimed point only if the rig puts the camera exactly LIGHT_DISTANCE back from it,
    // so the comparison tests both direction and distance.
    auto& t = camera.GetTransform();
    return t.Position() + t.Forward() * MatcapSceneRig::LIGHT_DISTANCE;
  }
  static void ExpectNear(glm::vec3 a, glm::vec3 b) { EXPECT_LT(glm::length(a - b), 1e-3f) << a.x << " " << a.y << " " << a.z; }
};

TEST_F(MatcapSceneRigLevelTest, ShadowCamerasLookAtTheCarAndTrailerFromAbove) {
  LoadAndPlace();
  auto config = Configuration(true);
  auto rig = AddRig(config);
  Step(2);
  ASSERT_EQ(rig->ShadowCameras().size(), 2u);
  // The cameras aim half a metre above the origins of car and trailer, so the expected points are
  // raised by as much.
  glm::vec3 lift{0, 0.5f, 0};
  glm::vec3 car = CarTransform().Position() + lift, trailer = TheTrailer().GetTransform().Position() + lift;
  for (auto& camera : rig->ShadowCameras()) {
    EXPECT_TRUE(camera->CompareTag("ShadowCamera"));
    EXPECT_TRUE(camera->orthographic);
    EXPECT_LT(camera->depth, 0.0f) << "drawn before the main camera";
    EXPECT_GT(camera->GetTransform().Position().y, car.y + 5.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  }
  ExpectNear(AimOf(*rig->ShadowCameras()[0]), car);
  ExpectNear(AimOf(*rig->ShadowCameras()[1]), trailer);

  // With single shadows the first camera alone covers both.
  config->graphicsPatterns.assign(4, Configuration(false)->graphicsPatterns[0]);
  Step();
  // The step may have moved both vehicles, so their positions are read again before comparing.
  car = CarTransform().Position() + lift;
  trailer = TheTrailer().GetTransform().Position() + lift;
  const engine::Camera& first = *rig->ShadowCameras()[0];
  // The single camera aims midway between the two. Its half height is half their distance plus the
  // margin for a vehicle: 6 m apart would give 3 m plus VEHICLE_HALF_HEIGHT.
  ExpectNear(AimOf(first), (car + trailer) * 0.5f);
  EXPECT_NEAR(first.orthographicSize, MatcapSceneRig::VEHICLE_HALF_HEIGHT + glm::length(car - trailer) * 0.5f, 1e-3f);
}

class MatcapSceneRigTest : public engine::testing::RenderFixture {};

// A and B share one material to show that the copy is made per material, not per renderer. Glass
// goes to the transparent shader, and the unlit material must remain the very same object.
TEST_F(MatcapSceneRigTest, StandardLitMaterialsDrawThroughMatcapCopies) {
  auto red = Lit();
  red->SetColor({1, 0, 0, 1});
  auto a = MakeCube("A", {0, 0, 0}, red);
  auto b = MakeCube("B", {2, 0, 0}, red);
  auto glass = MakeCube("Glass", {4, 0, 0}, Glass());
  auto unlit = std::make_shared<engine::Material>("Standard/Unlit");
  auto plain = MakeCube("Plain", {6, 0, 0}, unlit);
  AddRig(Configuration(false));
  Step();
  auto copy = a->SharedMaterial();
  EXPECT_EQ(copy->GetShader()->Name(), MatcapShaders::MATCAP);
  EXPECT_EQ(copy->Color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(b->SharedMaterial(), copy) << "one copy per material, so draws still batch";
  EXPECT_EQ(red->GetShader()->Name(), "Standard/Lit") << "the original stays as it was";
  EXPECT_EQ(glass->SharedMaterial()->GetShader()->Name(), MatcapShaders::MATCAP_TRANSPARENT);
  EXPECT_EQ(plain->SharedMaterial(), unlit);
  // A renderer enabled later is adopted in the next frame.
  auto late = MakeCube("Late", {8, 0, 0}, red);
  Step();
  // Getting the same copy as A and B shows that the rig remembers its copies from frame to frame.
  EXPECT_EQ(late->SharedMaterial(), copy);
}

}  // namespace
}  // namespace game::testing
