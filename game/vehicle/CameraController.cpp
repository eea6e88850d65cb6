// Follow-rig targeting for the player's car.
#include "game/vehicle/CameraController.h"

#include "engine/camera/FollowCamera.h"
#include "engine/core/Hierarchy.h"
#include "game/objects/Tags.h"

namespace game {

void CameraController::Setup() {
  engine::Ref<engine::GameObject> car = FindPlayerCar();
  if (!car) return;
  engine::Transform& transform = car->GetTransform();
  Camera->SetFollow(engine::Ref<engine::Transform>(transform));
  Camera->SetLookAt(engine::Ref<engine::Transform>(transform.Find(CAMERA_AIM)));
}

void CameraController::Stop() { Camera->SetEnabled(false); }

void CameraController::Continue() { Camera->SetEnabled(true); }

void CameraController::SetPosition() {}

void CameraController::OnEnable() { Setup(); }

engine::Ref<engine::GameObject> CameraController::FindPlayerCar() {
  for (auto& transform : engine::FindObjectsOfType<engine::Transform>()) {
    if (!transform->CompareTag(Tags::PLAYER)) continue;
    // The car's collider objects carry the tag too; the car is the topmost of them.
    engine::Transform* car = transform.Get();
    while (car->Parent() && car->Parent()->CompareTag(Tags::PLAYER)) car = car->Parent();
    return engine::Ref<engine::GameObject>(car->GetGameObject());
  }
  return {};
}

}  // namespace game
