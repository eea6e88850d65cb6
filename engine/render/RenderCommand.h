// The commands a render context plays on a backend, in order: those a command buffer
// records, and the camera set-ups and draws the context adds itself.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <variant>

#include <glm/glm.hpp>

#include "engine/render/DrawItem.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTargetDescriptor.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Material;
struct UiDrawList;
struct UiAtlas;

struct GetTemporaryRTCommand {
  int id;
  RenderTargetDescriptor descriptor;
  FilterMode filter;
};
struct ReleaseTemporaryRTCommand {
  int id;
};
struct SetRenderTargetCommand {
  RenderTargetIdentifier target;
};
struct ClearRenderTargetCommand {
  bool clearDepth;
  bool clearColor;
  glm::vec4 color;
  float depth;
};
struct SetGlobalFloatCommand {
  int id;
  float value;
};
struct SetGlobalVectorCommand {
  int id;
  glm::vec4 value;
};
struct SetGlobalMatrixCommand {
  int id;
  glm::mat4 value;
};
struct SetGlobalTextureCommand {
  int id;
  RenderTargetIdentifier texture;
};
struct SetKeywordCommand {
  int keyword;
  bool enabled;
};
struct SetViewportCommand {
  Rect rect;  // pixels
};
struct SetScissorCommand {
  bool enabled;
  Rect rect;  // pixels
};
struct BlitCommand {
  RenderTargetIdentifier source;
  RenderTargetIdentifier destination;
  std::shared_ptr<Material> material;  // none: a plain copy
  int pass;                            // -1: the material's first pass
};
struct SampleCommand {
  std::string name;
  bool begin;
};
// From the render context: the camera's matrices become the view globals, its target the
// render target and its pixel rectangle the viewport.
struct SetupCameraCommand {
  const Camera* camera;
  glm::mat4 view;
  glm::mat4 projection;
  glm::vec3 position;
  std::shared_ptr<RenderTexture> target;  // none: the screen
};
struct DrawRenderersCommand {
  std::span<const DrawItem> items;
};
// The canvases drawn by one camera (none: the screen overlays), over the UI atlas.
struct DrawCanvasesCommand {
  const Camera* camera;
  std::span<const UiDrawList* const> lists;
  const UiAtlas* atlas;
};

using RenderCommand =
    std::variant<GetTemporaryRTCommand, ReleaseTemporaryRTCommand, SetRenderTargetCommand, ClearRenderTargetCommand,
                 SetGlobalFloatCommand, SetGlobalVectorCommand, SetGlobalMatrixCommand, SetGlobalTextureCommand,
                 SetKeywordCommand, SetViewportCommand, SetScissorCommand, BlitCommand, SampleCommand,
                 SetupCameraCommand, DrawRenderersCommand, DrawCanvasesCommand>;

// One line per command, as the recording backend keeps it: "SetRenderTarget _ShadowMap".
std::string DescribeCommand(const RenderCommand& command);

}  // namespace engine
