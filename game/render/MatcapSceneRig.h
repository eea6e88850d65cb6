// What the scene needs to be drawn by the matcap pipeline, kept up every frame: renderers on
// the standard lit shaders draw with matcap copies of their materials, two cameras tagged
// "ShadowCamera" ride above the player's car and its trailer, looking along the sunlight,
// and the sky is a renderer of its own in front of the main camera, since the pipeline
// draws only what the scene holds. Lives on an object that survives scene loads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Material;
}  // namespace engine

namespace game {

class MatcapedRenderingAsset;

class MatcapSceneRig : public engine::Behaviour {
 public:
  static constexpr const char* NAME = "MatcapSceneRig";
  static constexpr int SHADOW_CAMERAS = 2;
  // Orthographic half height of a shadow camera over one vehicle, world units.
  static constexpr float VEHICLE_HALF_HEIGHT = 4.5f;
  // How far back along the light a shadow camera stands from what it looks at, world units.
  static constexpr float LIGHT_DISTANCE = 20.0f;
  // The layer of the sky's draw, which the shadow cameras leave out.
  static constexpr int SKY_LAYER = 9;

  // Decides whether one camera covers both vehicles (single shadows) or each has its own.
  std::shared_ptr<MatcapedRenderingAsset> Configuration;

  void Start() override;
  void LateUpdate() override;
  const std::vector<engine::Ref<engine::Camera>>& ShadowCameras() const { return shadowCameras; }

 private:
  void AdoptMaterials();
  void FollowCar();
  void BuildSky();
  // Keeps the sky's renderer in the main camera's view, so culling never drops it.
  void FollowMainCamera();
  void Aim(engine::Camera& camera, glm::vec3 target, float halfHeight, glm::vec3 lightDirection) const;

  std::vector<engine::Ref<engine::Camera>> shadowCameras;
  engine::Ref<engine::GameObject> sky;
  // By the id of the material copied.
  std::map<uint64_t, std::shared_ptr<engine::Material>> matcapCopies;
};

}  // namespace game
