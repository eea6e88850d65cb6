// The follow-camera rig: offset and aim, damping over game time, and standing still when
// disabled, without a target or while the game is paused.
#include <cmath>

#include "../core/EngineFixture.h"
#include "engine/camera/FollowCamera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::testing {
namespace {

// A camera following a car, with the aim point riding on the car as its child. Damping is off at
// first, so a single step puts the camera exactly in place; tests about lag turn it on themselves.
class FollowCameraTest : public EngineFixture {
 public:
  FollowCameraTest() {
    LoadNow("Scene");
    car = GameObject::Create("Car");
    aim = GameObject::Create("EmptyCameraPlayer");
    // Attached without keeping its world pose; the local position set next puts it 1 up and 2
    // ahead of the car, wherever the car goes.
    aim->GetTransform().SetParent(&car->GetTransform(), false);
    aim->GetTransform().SetLocalPosition({0, 1, 2});
    camera = GameObject::Create("Camera");
    rig = camera->AddComponent<FollowCamera>();
    rig->BodyOffset = {0, 5, -10};
    rig->PositionDamping = 0.0f;
    rig->RotationDamping = 0.0f;
    rig->SetFollow(Ref<Transform>(car->GetTransform()));
    rig->SetLookAt(Ref<Transform>(aim->GetTransform()));
  }
  glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }

  Ref<GameObject> car, aim, camera;
  Ref<FollowCamera> rig;
};

TEST_F(FollowCameraTest, SitsAtTheOffsetBehindTheTargetsHeadingAndLooksAtTheAimPoint) {
  car->GetTransform().SetPositionAndRotation({10, 0, 0}, Euler(0, 90, 0));
  Step();
  // Heading +x: "behind" is -x.
  EXPECT_LT(glm::distance(CameraPosition(), glm::vec3(0, 5, 0)), 1e-4f);
  // With the car at x = 10 and heading +x, the aim point is at (12, 1, 0).
  glm::vec3 toAim = glm::normalize(aim->GetTransform().Position() - CameraPosition());
  EXPECT_LT(glm::distance(camera->GetTransform().Forward(), toAim), 1e-4f);
}

TEST_F(FollowCameraTest, HeadingBindingIgnoresTheTargetsPitchAndRoll) {
  car->GetTransform().SetRotation(Euler(-30, 0, 20));
  Step();
  // Pitch and roll leave the heading along +z, so the offset is applied unturned.
  EXPECT_LT(glm::distance(CameraPosition(), glm::vec3(0, 5, -10)), 1e-4f);
  rig->Binding = FollowBinding::World;
  car->GetTransform().SetPositionAndRotation({0, 0, 5}, Euler(0, 180, 0));
  Step();
  // In world binding the half turn doesn't matter: z is 5 - 10 = -5, where the heading binding
  // would give 15.
  EXPECT_LT(glm::distance(CameraPosition(), glm::vec3(0, 5, -5)), 1e-4f);
}

TEST_F(FollowCameraTest, DampingClosesTheGapOverGameTime) {
  // Settles the camera at z = -10 while damping is still off, so the gap opened below is exactly
  // 10.
  Step();
  rig->PositionDamping = 0.5f;
  car->GetTransform().SetPosition({0, 0, 10});
  Step(1, 0.25);
  float covered = CameraPosition().z + 10.0f;
  // The gap shrinks by exp(-time / damping): 0.25 s at 0.5 gives exp(-0.5), so about 3.93 of the
  // 10 is covered.
  EXPECT_NEAR(covered, 10.0f * (1.0f - std::exp(-0.5f)), 1e-3f);
  Time::SetTimeScale(0.0f);
  Step(10, 0.25);
  EXPECT_NEAR(CameraPosition().z + 10.0f, covered, 1e-5f);
  Time::SetTimeScale(1.0f);
  // 15 s of game time is thirty times the damping, enough to close what is left of the gap.
  Step(60, 0.25);
  EXPECT_NEAR(CameraPosition().z, 0.0f, 1e-3f);
}

TEST_F(FollowCameraTest, DisabledItKeepsItsLastPoseAndResumesWhenEnabled) {
  Step();
  glm::vec3 held = CameraPosition();
  rig->SetEnabled(false);
  car->GetTransform().SetPosition({0, 0, 30});
  Step(5);
  EXPECT_EQ(CameraPosition(), held);
  rig->SetEnabled(true);
  // With no damping one step makes up the whole distance moved while disabled.
  Step();
  EXPECT_LT(glm::distance(CameraPosition(), glm::vec3(0, 5, 20)), 1e-4f);
}

TEST_F(FollowCameraTest, WithoutALookAtTargetItKeepsItsRotation) {
  rig->SetLookAt(nullptr);
  camera->GetTransform().SetRotation(Euler(10, 20, 0));
  glm::quat before = camera->GetTransform().Rotation();
  car->GetTransform().SetPosition({3, 0, 3});
  Step();
  EXPECT_LT(glm::distance(CameraPosition(), glm::vec3(3, 5, -7)), 1e-4f);
  // The absolute value is taken because q and -q are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform().Rotation(), before)), 1.0f, 1e-6f);
}

TEST_F(FollowCameraTest, DestroyedTargetLeavesTheCameraWhereItIs) {
  Step();
  glm::vec3 held = CameraPosition();
  Destroy(*car);
  // The rig outlives its target, so it has to notice that the reference is gone in each of these
  // frames and leave the pose alone.
  Step(3);
  EXPECT_EQ(CameraPosition(), held);
}

TEST_F(FollowCameraTest, SnapJumpsDespiteDamping) {
  rig->PositionDamping = 5.0f;
  rig->RotationDamping = 5.0f;
  car->GetTransform().SetPosition({0, 0, 50});
  rig->Snap();
  // No step has run: Snap places the camera itself, using the car's transform as it stands at the
  // call.
  EXPECT_LT(glm::distance(CameraPosition(), glm::vec3(0, 5, 40)), 1e-4f);
}

TEST_F(FollowCameraTest, FollowsAMovingBodySmoothlyBetweenPhysicsSteps) {
  auto body = car->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 12});
  // Gets the body and the camera moving before any distance is measured.
  Step(10);
  // Frames of 1/60 s against steps of 1/50 s: the car's transform moves 0 or 0.24 m a frame,
  // the camera 0.2 m every frame.
  float last = CameraPosition().z;
  for (int i = 0; i < 30; ++i) {
    Step();
    float z = CameraPosition().z;
    // A camera that copied the car's transform would be off by at least 0.04 m in each frame,
    // twenty times the tolerance.
    EXPECT_NEAR(z - last, 12.0f / 60.0f, 0.002f) << i;
    last = z;
  }
  // The transform moves in steps of 0.24 m, so the smooth camera can differ from it by about one
  // step.
  EXPECT_NEAR(CameraPosition().z + 10.0f, car->GetTransform().Position().z, 0.25f);
}

}  // namespace
}  // namespace engine::testing
