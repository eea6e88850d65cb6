// Facing the camera.
#include "game/objects/BillboardSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

// Turns the object by the main camera after every frame. The camera is looked up once, in Start,
// so it must exist by then and a later change of main camera is not followed.
void BillboardSprite::Start() {
  MyTransform = engine::Ref<engine::Transform>(GetTransform());
  MyCameraTransform = engine::Ref<engine::Transform>(engine::Camera::Main()->GetTransform());
}

void BillboardSprite::LateUpdate() {
  if (alignNotLook)
    MyTransform->SetForward(MyCameraTransform->Forward());
  else
    MyTransform->LookAt(MyCameraTransform->Position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace game
