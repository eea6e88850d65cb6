// The follow rig aimed at the active car, frozen and released; and the offset follower.
#include "engine/camera/FollowCamera.h"
#include "engine/core/EngineFixture.h"
#include "game/level/LevelFixture.h"
#include "game/vehicle/CameraFollowController.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelSettings;

// Covers two ways of following a target. The first tests place a car in a level and let
// CameraController, reached through its single instance, choose what the FollowCamera rig follows;
// Setup makes that choice and has to be called again after the active car changes. The second
// fixture needs no level: it builds one target and one CameraFollowController in an empty scene
// and checks positions frame by frame.
class CameraControllerTest : public LevelFixture {
 protected:
  engine::FollowCamera& Rig() { return *CameraController::Instance()->Camera; }
};

TEST_F(CameraControllerTest, SetupFollowsTheActiveCarAndLooksAtItsAimPoint) {
  LevelSettings settings;
  settings.Cars = 2;
  LoadAndPlace(settings);
  EXPECT_EQ(Rig().Follow(), &CarTransform());
  EXPECT_EQ(Rig().LookAt(), CarTransform().Find(CameraController::CAMERA_AIM));

  Player().CurrentCar = 1;
  // The catalogue must switch to the new car first, because the camera's Setup looks for the
  // player object that is active at that moment.
  Catalogue().Setup();
  CameraController::Instance()->Setup();
  EXPECT_EQ(Rig().Follow(), &Catalogue().Cars[1]->GetTransform());
}

TEST_F(CameraControllerTest, WithoutAnActivePlayerObjectTheTargetsStay) {
  LoadAndPlace();
  Car().GetGameObject().SetActive(false);
  // The rig was already aimed while the car was placed, so a search that finds nothing must leave
  // that target and not clear it.
  CameraController::Instance()->Setup();
  EXPECT_EQ(Rig().Follow(), &CarTransform());
}

TEST_F(CameraControllerTest, ATaggedColliderObjectLeadsToTheCarItBelongsTo) {
  LoadAndPlace();
  // An object older than the car, now one of its tagged collider objects, is met first.
  engine::GameObject& part = *Gameplay().ObjPlayerShield;
  part.SetTag(Tags::PLAYER);
  part.GetTransform().SetParent(&CarTransform());
  part.SetActive(true);
  // The search meets the shield object, so Setup has to climb from it to the car above; otherwise
  // the rig would follow the shield.
  CameraController::Instance()->Setup();
  EXPECT_EQ(Rig().Follow(), &CarTransform());
}

TEST_F(CameraControllerTest, StoppedTheCameraHoldsItsPoseUntilContinued) {
  LoadAndPlace();
  Step(30);
  engine::Transform& camera = Rig().GetTransform();
  CameraController::Instance()->Stop();
  glm::vec3 held = camera.Position();
  CarTransform().SetPosition({0.0f, 1.0f, 60.0f});
  Step(30);
  EXPECT_EQ(camera.Position(), held);
  CameraController::Instance()->Continue();
  Step(60);
  // The car stands about 60 units along the road, and after 60 steps the camera needs to have
  // gained only 30, so the check does not hang on the exact damping.
  EXPECT_GT(camera.Position().z, held.z + 30.0f);
}

class CameraFollowControllerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    LoadNow("Empty");
    target = engine::GameObject::Create("Target");
    auto object = engine::GameObject::Create("Follower");
    object->GetTransform().SetPosition({0.0f, 2.0f, -4.0f});
    // Kept inactive until a test has set the smoothness, so the component does not run a frame
    // with unfinished settings.
    object->SetActive(false);
    follower = object->AddComponent<CameraFollowController>();
    follower->Target = engine::Ref<engine::Transform>(target->GetTransform());
  }
  float Z() { return follower->GetTransform().Position().z; }

  engine::Ref<engine::GameObject> target;
  engine::Ref<CameraFollowController> follower;
};

TEST_F(CameraFollowControllerTest, HalfSmoothnessCoversHalfTheRemainingDistanceEachFrame) {
  follower->Smoothness = 0.5f;
  follower->GetGameObject().SetActive(true);
  // With the offset of -4 the goal is z = 6, ten units from the start: -4 + 5 = 1, then 1 + 2.5 =
  // 3.5, then 3.5 + 1.25 = 4.75.
  target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
  float expected[] = {1.0f, 3.5f, 4.75f};  // 5, then 2.5, then 1.25 of the 10 units
  for (float z : expected) {
    Step();
    EXPECT_FLOAT_EQ(Z(), z);
  }
}

TEST_F(CameraFollowControllerTest, SmoothnessIsClampedToNoneOrAll) {
  // -3 acts like 0 and leaves the follower at -4; 100 acts like 1 and takes it to 10 - 4 = 6 in
  // one frame.
  struct Row {
    float smoothness;
    float z;
  } rows[] = {{-3.0f, -4.0f}, {0.0f, -4.0f}, {100.0f, 6.0f}, {1.0f, 6.0f}};
  for (const Row& row : rows) {
    // Switched off while both objects go back to their start, so no row depends on where the one
    // before it ended.
    follower->GetGameObject().SetActive(false);
    target->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    follower->GetTransform().SetPosition({0.0f, 2.0f, -4.0f});
    follower->Smoothness = row.smoothness;
    follower->GetGameObject().SetActive(true);
    // Moved only once the follower is active, so the 10 units are distance to cover and not part
    // of the offset.
    target->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_FLOAT_EQ(Z(), row.z) << row.smoothness;
  }
}

}  // namespace
}  // namespace game
