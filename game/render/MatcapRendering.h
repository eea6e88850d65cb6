// The game's own frame renderer: a shadow atlas from up to two cameras tagged "ShadowCamera",
// the main camera's scene in an offscreen target copied to the screen or run through a bloom
// chain, and every other camera straight into its own target. Every choice comes from the
// current graphics pattern of the render configuration.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/CullingResults.h"
#include "engine/render/DrawingSettings.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTargetDescriptor.h"
#include "game/render/GraphicsPattern.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {

class MatcapedRenderingAsset;

class MatcapRendering : public engine::RenderPipeline {
 public:
  // Targets of the bloom chain after the scene target, each half the size of the one before.
  static constexpr int BLOOM_LEVELS = 4;
  static constexpr glm::vec4 CLEAR_COLOR{0.18f, 0.18f, 0.18f, 1.0f};

  explicit MatcapRendering(std::shared_ptr<MatcapedRenderingAsset> asset);
  ~MatcapRendering() override;

  void Render(engine::RenderContext& context, const std::vector<engine::Camera*>& cameras) override;
  // Stops listening to the configuration and drops the main command buffer; a disposed
  // pipeline draws nothing.
  void Dispose(bool disposing);

  // Shared by every instance.
  static inline std::shared_ptr<engine::Material> _shadowCastMaterial;
  static inline std::shared_ptr<engine::Material> _bloomMaterial;

 private:
  void ShadowMapCheck(engine::RenderContext& context, const GraphicsPattern& pattern);
  void SetShadowMatrices(engine::RenderContext& context, const std::vector<engine::Camera*>& shadowCameras,
                         const GraphicsPattern& pattern);
  void RenderCamera(engine::RenderContext& context, engine::Camera& camera, const GraphicsPattern& pattern);
  void RenderShadowCamera(engine::RenderContext& context, engine::Camera& camera, const GraphicsPattern& pattern);
  void RenderOtherCamera(engine::RenderContext& context, engine::Camera& camera);
  void DrawScene(engine::RenderContext& context, const engine::Camera& camera, const engine::CullingResults& culled,
                 engine::PerObjectData perObjectData);
  void BloomEffect(engine::Camera& camera, engine::RenderContext& context);
  void BeginSample(engine::RenderContext& context, const std::string& name);
  void EndSample(engine::RenderContext& context, const std::string& name);
  void GenerateIdsBloom();
  void ChangedFilter(bool filter, float value);
  void Execute(engine::RenderContext& context, engine::CommandBuffer& buffer);
  static engine::RenderTargetDescriptor SceneDescriptor(float scale, glm::ivec2 screen);

  int32_t _idtemp;
  int32_t _idShadowMap;
  int32_t _idShadowVp;
  int32_t _idShadowVp1;
  // Shadow cameras drawn so far in this frame.
  int32_t _currentShadowCamera = 0;
  // None once disposed.
  std::unique_ptr<engine::CommandBuffer> _tempCmd;
  engine::CommandBuffer _shadowCmd;
  engine::CommandBuffer _debugCmd;
  // Shared with whoever loaded it; the pipeline reads it and never changes it.
  std::shared_ptr<MatcapedRenderingAsset> _currentAsset;
  engine::RenderTargetDescriptor _descriptor;
  engine::RenderTargetDescriptor _shadowMapDescriptor;
  // World to atlas, one per shadow camera used in the last frame with shadows.
  std::vector<glm::mat4> _ShadowMatrixes;
  // Entry 0 is the scene target.
  std::vector<int32_t> _idsBloom;
  std::vector<int32_t> _idsMatrixes;
  // The scale `_descriptor` was built for.
  float _renderScale = 1.0f;
  engine::CullingResults cullResults;

  // The visible sets of shadow and other cameras, and the frame's shadow cameras; kept to
  // spare allocations per frame.
  engine::CullingResults scratchCullResults;
  std::vector<engine::Camera*> shadowCameras;
  engine::ListenerId filterListener = 0;
};

}  // namespace game
