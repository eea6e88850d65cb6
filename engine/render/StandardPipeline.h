// The engine's default frame renderer: per camera, clear (a colour or depth), lit and fogged
// opaque draws front to back, the sky gradient behind them, a flat ground shadow under the
// shadow casters, then transparent draws back to front and the camera's canvases.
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
  void DrawSky(RenderContext& context);
  void DrawShadows(RenderContext& context, const Camera& camera);

  CommandBuffer commands{"Standard"};
  CullingResults culled;
  CullingResults casters;
  std::shared_ptr<Material> skyMaterial;
  std::shared_ptr<Material> shadowMaterial;
};

}  // namespace engine
