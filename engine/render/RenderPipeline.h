// Base of a frame renderer: the renderer hands it a render context and the frame's cameras
// (base cameras by depth, each followed by its overlay cameras) once per drawn frame.
#pragma once

#include <vector>

namespace engine {

class Camera;
class RenderContext;

class RenderPipeline {
 public:
  virtual ~RenderPipeline() = default;
  virtual void Render(RenderContext& context, const std::vector<Camera*>& cameras) = 0;

 protected:
  // The begin and end notifications of a camera's rendering; the end also queues the
  // canvases drawn by that camera.
  static void BeginCameraRendering(RenderContext& context, Camera& camera);
  static void EndCameraRendering(RenderContext& context, Camera& camera);
};

}  // namespace engine
