// A sprite that faces the main camera after every frame: parallel to the screen, or turned
// towards the camera's position.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class BillboardSprite : public engine::Behaviour {
 public:
  // The main camera's transform, taken at start.
  engine::Ref<engine::Transform> MyCameraTransform;
  // This object's transform, taken at start.
  engine::Ref<engine::Transform> MyTransform;
  // True: the sprite's forward axis is the camera's (it lies parallel to the screen);
  // false: it looks at the camera with the world's up as up.
  bool alignNotLook = true;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
