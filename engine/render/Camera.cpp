/*
 * Turns a camera's settings and its object's transform into matrices, culling parameters and
 * conversions between screen and world. Enabling registers the camera with the renderer and
 * disabling removes it; Main and AllCameras search that list. The target's pixel size feeds the
 * aspect, which feeds the projection, so a resized target takes effect at the next call without
 * any cached state.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenProjection.h"

namespace engine {

// Leaves out `registered`: the copy is not in the renderer's list until its own OnEnable runs.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      cullingMask(other.cullingMask),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      targetTexture(other.targetTexture),
      depth(other.depth),
      overlayCameras(other.overlayCameras),
      aspect(other.aspect) {}

Camera::~Camera() {
  // The engine or its renderer may already be gone when a camera is destroyed, so both are looked
  // up rather than assumed.
  if (registered && Engine::Exists())
    if (auto* renderer = Engine::Get().FindSystem<Renderer>()) renderer->Unregister(*this);
}

glm::ivec2 Camera::PixelSize() const {
  if (targetTexture) return {targetTexture->Width(), targetTexture->Height()};
  return Renderer::Current().ScreenSize();
}

float Camera::Aspect() const {
  if (aspect > 0.0f) return aspect;
  glm::ivec2 size = PixelSize();
  // A target of zero height, such as a minimized window, gives 1 instead of a division by zero.
  return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix() const {
  float a = Aspect();
  if (orthographic)
    return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                      farClipPlane);
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  // The world is left-handed (z forward); OpenGL's view space looks down -z, so z flips.
  const Transform& t = GetTransform();
  // Built from position and rotation only, so the object's scale does not distort the view.
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // The flip comes after the inverse, in view space: a point 5 units ahead has z 5, then -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

bool Camera::TryGetCullingParameters(CullingParameters& parameters) const {
  if (!IsAlive() || !IsActiveAndEnabled()) return false;
  glm::ivec2 size = PixelSize();
  // Rejects sizes and clip planes that would make the projection degenerate; `parameters` is left
  // untouched on every false return.
  if (size.x <= 0 || size.y <= 0 || farClipPlane <= nearClipPlane) return false;
  parameters.worldToCamera = WorldToCameraMatrix();
  parameters.projection = ProjectionMatrix();
  parameters.position = GetTransform().Position();
  parameters.forward = GetTransform().Forward();
  parameters.cullingMask = cullingMask;
  parameters.camera = this;
  return true;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ScreenProjection(*this).Project(world); }

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  glm::vec2 size = PixelSize();
  // Maps pixels to -1..1: on a target 800 wide, x 400 gives 0 and x 800 gives 1.
  glm::vec2 ndc(screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f);
  glm::mat4 inverse = glm::inverse(ProjectionMatrix() * WorldToCameraMatrix());
  // Unprojects the pixel on the near and far planes; the line between them holds every point under
  // it, in perspective and orthographic views alike.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
  glm::vec3 forward = GetTransform().Forward();
  glm::vec3 origin = GetTransform().Position();
  float da = glm::dot(a - origin, forward), db = glm::dot(b - origin, forward);
  // Depth is measured along the forward axis, not along the ray. With planes at 1 and 101, a
  // screen.z of 51 gives t 0.5, halfway along; a depth outside the planes extrapolates.
  float t = db != da ? (screen.z - da) / (db - da) : 0.0f;
  return a + (b - a) * t;
}

Ref<Camera> Camera::Main() {
  if (!Engine::Exists()) return {};
  for (Camera* camera : Renderer::Current().Cameras())
    if (camera->IsAlive() && camera->IsActiveAndEnabled() && camera->CompareTag("MainCamera")) return Ref<Camera>(camera);
  return {};
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> all;
  for (Camera* camera : Renderer::Current().Cameras())
    if (camera->IsAlive() && camera->IsActiveAndEnabled()) all.push_back(camera);
  return all;
}

void Camera::OnEnable() {
  Renderer::Current().Register(*this);
  registered = true;
}

void Camera::OnDisable() {
  // The flag keeps a camera that was never registered from being removed.
  if (registered) Renderer::Current().Unregister(*this);
  registered = false;
}

}  // namespace engine
