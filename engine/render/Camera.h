// A view into the scene: perspective (or orthographic) projection, the layers it sees, how it
// clears, where it draws (the screen or a render texture) and the cameras stacked on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/render/CullingParameters.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  uint32_t cullingMask = Layers::ALL;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  // None: the screen.
  std::shared_ptr<RenderTexture> targetTexture;
  // Cameras drawn in order base first; lower depth draws first.
  float depth = 0.0f;
  // Drawn right after this camera into the same target; they are not drawn on their own.
  std::vector<Ref<Camera>> overlayCameras;

  // Width over height of the target, unless set.
  float Aspect() const;
  void SetAspect(float value) { aspect = value; }
  void ResetAspect() { aspect = 0.0f; }
  // Pixel size of what the camera draws into.
  glm::ivec2 PixelSize() const;

  // OpenGL clip space (-1..1 depth) from the camera's view space.
  glm::mat4 ProjectionMatrix() const;
  // World space to a right-handed view space looking down -z, as OpenGL expects.
  glm::mat4 WorldToCameraMatrix() const;
  // False for a camera that draws nothing: disabled, inactive or with an empty view.
  bool TryGetCullingParameters(CullingParameters& parameters) const;

  // Pixels from the bottom-left of the target; z is the distance in front of the camera.
  // Many points under one pose: ScreenProjection.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // A point `screen.z` in front of the camera under the pixel `screen.xy`.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

  // The first enabled camera on an active object tagged "MainCamera"; none without one.
  static Ref<Camera> Main();
  // Every enabled camera, in the order they were enabled.
  static std::vector<Camera*> AllCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspect = 0.0f;  // 0: from the target
  bool registered = false;
};

}  // namespace engine
