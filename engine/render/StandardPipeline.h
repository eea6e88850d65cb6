// The engine's default frame renderer: per camera, clear (a colour or depth), lit and fogged
// opaque draws front to back, the sky gradient behind them, a flat ground shadow under the
// shadow casters, then transparent draws back to front and the camera's canvases. At a render
// scale other than 1 a screen camera draws into a target of that scale that is then stretched
// onto the screen; a camera stacked on it draws over the same picture.
#pragma once

#include <memory>

#include "engine/render/CommandBuffer.h"
#include "engine/render/CullingResults.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

class Material;

class StandardPipeline : public RenderPipeline {
 public:
  StandardPipeline();
  void Render(RenderContext& context, const std::vector<Camera*>& cameras) override;

 private:
  void RenderCamera(RenderContext& context, Camera& camera);
  // Where the camera draws: its own target, or the scaled target it is copied from.
  RenderTargetIdentifier BeginTarget(const Camera& camera);
  void EndTarget(RenderContext& context, const RenderTargetIdentifier& target);
  void DrawSky(RenderContext& context, const RenderTargetIdentifier& target);
  void DrawShadows(RenderContext& context, const Camera& camera);

  CommandBuffer commands{"Standard"};
  CullingResults culled;
  CullingResults casters;
  std::shared_ptr<Material> skyMaterial;
  std::shared_ptr<Material> shadowMaterial;
};

}  // namespace engine
