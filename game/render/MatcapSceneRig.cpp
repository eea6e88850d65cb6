/*
 * Builds the shadow cameras and the sky once in Start, then moves them in LateUpdate, where
 * renderers' materials are also swapped. The pipeline meets this rig through the shadow camera tag
 * and the shared configuration: the pattern's double shadow switch decides how the cameras are
 * aimed here and how many of them the pipeline draws. Start must come first, because FollowCar
 * indexes both cameras without checking.
 */
#include "game/render/MatcapSceneRig.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/core/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/level/GameplayManager.h"
#include "game/objects/Tags.h"
#include "game/render/MatcapShaders.h"
#include "game/render/MatcapedRenderingAsset.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/Trailer.h"

namespace game {

namespace {

// Drawn before every camera of depth 0, so the atlas is ready for the main camera.
constexpr float SHADOW_CAMERA_DEPTH = -10.0f;
// Where a trailer would be without one: this far behind the car, world units.
constexpr float TRAILER_GAP = 6.0f;
const glm::vec3 AIM_LIFT{0.0f, 0.5f, 0.0f};
// The renderer's own choice of light direction when the scene has no sun.
const glm::vec3 NO_SUN_DIRECTION = -glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));

}  // namespace

void MatcapSceneRig::Start() {
  // Without a configuration the fallback of 1 by 1 gives a square aspect and avoids dividing by
  // zero.
  glm::vec2 resolution = Configuration ? Configuration->Pattern().shadowMapResolution : glm::vec2(1.0f);
  for (int i = 0; i < SHADOW_CAMERAS; ++i) {
    auto object = engine::GameObject::Create("ShadowCamera" + std::to_string(i));
    object->GetTransform().SetParent(&GetTransform(), false);
    object->SetTag(Tags::SHADOW_CAMERA);
    auto camera = object->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = VEHICLE_HALF_HEIGHT;
    camera->nearClipPlane = 1.0f;
    // Twice the standing distance, so the aimed point lies 20 units away in a range of 40, with
    // room for casters in front of and behind it.
    camera->farClipPlane = 2.0f * LIGHT_DISTANCE;
    camera->depth = SHADOW_CAMERA_DEPTH;
    // As the pipeline sets it, so the first frame's shadow matrices already fit the atlas.
    camera->SetAspect(resolution.x / resolution.y);
    // Clears bit 9 alone, so the sky is never drawn as a shadow caster.
    camera->cullingMask = engine::Layers::ALL & ~(1u << SKY_LAYER);
    shadowCameras.push_back(camera);
  }
  BuildSky();
  FollowCar();
}

void MatcapSceneRig::LateUpdate() {
  AdoptMaterials();
  FollowCar();
  FollowMainCamera();
}

void MatcapSceneRig::BuildSky() {
  MatcapShaders::Register();
  sky = engine::GameObject::Create("MatcapSky");
  sky->GetTransform().SetParent(&GetTransform(), false);
  sky->SetLayer(SKY_LAYER);
  // The sky's vertex shader makes its one screen-wide triangle itself; these three points
  // only give the renderer a mesh to draw and bounds to cull by.
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}});
  mesh->SetTriangles({0, 1, 2});
  sky->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  sky->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(MatcapShaders::SKY));
  FollowMainCamera();
}

void MatcapSceneRig::FollowMainCamera() {
  engine::Ref<engine::Camera> main = engine::Camera::Main();
  if (!sky || !main) return;
  const engine::Transform& eye = main->GetTransform();
  // One unit past the near plane keeps the mesh from being clipped or culled when the near
  // distance is changed.
  sky->GetTransform().SetPosition(eye.Position() + eye.Forward() * (main->nearClipPlane + 1.0f));
}

void MatcapSceneRig::AdoptMaterials() {
  // Runs every frame, so renderers that appear later are converted too. The loop variable below is
  // a reference, which makes the assignment replace the renderer's own entry.
  for (engine::MeshRenderer* renderer : engine::Renderer::Current().Renderers())
    for (auto& material : renderer->sharedMaterials) {
      if (!material) continue;
      auto standIn = MatcapShaders::StandInFor(*material->GetShader());
      if (!standIn) continue;
      // One copy per source material, so renderers that shared a material go on sharing its copy.
      auto& copy = matcapCopies[material->Id()];
      if (!copy) {
        copy = std::make_shared<engine::Material>(*material);
        copy->SetShader(standIn);
      }
      material = copy;
    }
}

void MatcapSceneRig::FollowCar() {
  // On either early return here the cameras keep their last position and size.
  if (!GameplayManager::HasInstance()) return;
  auto car = GameplayManager::Instance()->PlayerCar;
  if (!car) return;
  const engine::Ref<Trailer>& trailer = car->Trailer;
  const engine::Light* sun = engine::Renderer::Current().Sun();
  glm::vec3 light = sun ? sun->Direction() : NO_SUN_DIRECTION;
  const engine::Transform& carTransform = car->GetTransform();
  glm::vec3 carAt = carTransform.Position() + AIM_LIFT;
  glm::vec3 trailerAt = trailer ? trailer->GetTransform().Position() + AIM_LIFT : carAt - carTransform.Forward() * TRAILER_GAP;
  bool oneCamera = !Configuration || !Configuration->Pattern().useDoubleShadows;
  if (oneCamera) {
    // One camera aims at the midpoint and grows by half the distance: with no trailer the gap is
    // 6, so the half height is 4.5 + 3 = 7.5.
    float reach = glm::length(carAt - trailerAt) * 0.5f;
    Aim(*shadowCameras[0], (carAt + trailerAt) * 0.5f, VEHICLE_HALF_HEIGHT + reach, light);
    Aim(*shadowCameras[1], trailerAt, VEHICLE_HALF_HEIGHT, light);
    return;
  }
  Aim(*shadowCameras[0], carAt, VEHICLE_HALF_HEIGHT, light);
  Aim(*shadowCameras[1], trailerAt, VEHICLE_HALF_HEIGHT, light);
}

void MatcapSceneRig::Aim(engine::Camera& camera, glm::vec3 target, float halfHeight, glm::vec3 lightDirection) const {
  camera.orthographicSize = halfHeight;
  engine::Transform& t = camera.GetTransform();
  // Stepping back against the light and then facing along it puts the target in the centre of the
  // view.
  t.SetPosition(target - lightDirection * LIGHT_DISTANCE);
  t.SetForward(lightDirection);
}

}  // namespace game
