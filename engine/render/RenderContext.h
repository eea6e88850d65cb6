// What a render pipeline records one frame into: culling, camera set-up, draws of culled
// renderers and executed command buffers are queued in order and played on the backend at
// Submit.
#pragma once

#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/CullingResults.h"
#include "engine/render/DrawingSettings.h"
#include "engine/render/FilteringSettings.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/UiRenderSource.h"

namespace engine {

class Camera;
class MeshRenderer;
class RenderDevice;
class ShaderGlobals;
struct CullingParameters;

class RenderContext {
 public:
  RenderContext(RenderDevice& device, ShaderGlobals& globals);

  // Starts a frame over these renderers and canvases (the renderer's side).
  void BeginFrame(const std::vector<MeshRenderer*>& renderers, const std::vector<CanvasDraw>& canvases,
                  const UiAtlas* atlas);

  // The enabled renderers on active objects whose layer is in the mask and whose bounds
  // touch the view. The second form reuses the storage of `results`.
  CullingResults Cull(const CullingParameters& parameters);
  void Cull(const CullingParameters& parameters, CullingResults& results);
  // The camera's view and projection become the shader globals, its target the render
  // target.
  void SetupCameraProperties(const Camera& camera, bool stereo = false);
  void DrawRenderers(const CullingResults& results, const DrawingSettings& drawing, const FilteringSettings& filtering);
  // Copies the buffer's commands; the buffer may be cleared right after.
  void ExecuteCommandBuffer(const CommandBuffer& buffer);
  // The canvases that name this camera (none: the screen overlays), in sort order.
  void DrawCanvases(const Camera* camera);
  // Plays everything queued since the last submit on the backend.
  void Submit();

  glm::ivec2 ScreenSize() const;
  // Draw items made by DrawRenderers since the frame began (for tests and statistics).
  int DrawCount() const { return drawCount; }

 private:
  void Play(const RenderCommand& command);
  std::vector<DrawItem>& NextDrawList();

  RenderDevice& device;
  ShaderGlobals& globals;
  const std::vector<MeshRenderer*>* renderers = nullptr;
  const std::vector<CanvasDraw>* canvases = nullptr;
  const UiAtlas* atlas = nullptr;
  std::vector<RenderCommand> queued;
  // Storage behind the spans of queued draw commands, kept from frame to frame.
  std::vector<std::vector<DrawItem>> drawLists;
  size_t drawListsUsed = 0;
  std::vector<std::vector<const UiDrawList*>> canvasLists;
  size_t canvasListsUsed = 0;
  struct SortEntry {
    uint64_t key;
    uint32_t index;
  };
  std::vector<SortEntry> sortScratch;
  std::vector<DrawItem> itemScratch;
  int drawCount = 0;
};

}  // namespace engine
