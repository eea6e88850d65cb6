// Points the main camera's follow rig at the active car, and freezes or releases it when the
// level run stops or continues an attempt.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singletone.h"

namespace engine {
class FollowCamera;
}  // namespace engine

namespace game {

class CameraController : public Singletone<CameraController> {
 public:
  // Name of the car's direct child the camera looks at.
  static constexpr const char* CAMERA_AIM = "EmptyCameraPlayer";

  // The rig that drives the main camera. Scene data.
  engine::Ref<engine::FollowCamera> Camera;
  // Declared; unused.
  engine::Ref<engine::GameObject> ObjCar;
  glm::vec3 Offset{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};

  // Aims the rig at the active object tagged "Player"; without one the targets stay.
  void Setup();
  // Freezes the camera in its pose.
  void Stop();
  // Lets it follow again.
  void Continue();
  // Does nothing; kept for the level start's call.
  void SetPosition();

  void OnEnable() override;

 private:
  static engine::Ref<engine::GameObject> FindPlayerCar();
};

}  // namespace game
