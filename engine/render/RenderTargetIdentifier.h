// Names a render target for command buffers: the screen, the target of the camera being
// drawn, a temporary target by shader property id, or a render texture.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderTexture.h"

namespace engine {

enum class RenderTargetKind { Screen, CameraTarget, Temporary, Texture };

class RenderTargetIdentifier {
 public:
  // The screen.
  RenderTargetIdentifier() = default;
  // A temporary target (or a global texture) by property id.
  RenderTargetIdentifier(int propertyId) : kind(RenderTargetKind::Temporary), propertyId(propertyId) {}
  // A render texture; none means the screen, as for a camera without a target texture.
  RenderTargetIdentifier(std::shared_ptr<RenderTexture> texture)
      : kind(texture ? RenderTargetKind::Texture : RenderTargetKind::Screen), texture(std::move(texture)) {}
  // Whatever the camera last set up by the render context draws into.
  static RenderTargetIdentifier CameraTarget() {
    RenderTargetIdentifier id;
    id.kind = RenderTargetKind::CameraTarget;
    return id;
  }

  RenderTargetKind Kind() const { return kind; }
  int PropertyId() const { return propertyId; }
  const std::shared_ptr<RenderTexture>& Texture() const { return texture; }
  std::string Describe() const;
  bool operator==(const RenderTargetIdentifier& other) const {
    return kind == other.kind && propertyId == other.propertyId && texture == other.texture;
  }

 private:
  RenderTargetKind kind = RenderTargetKind::Screen;
  int propertyId = -1;
  std::shared_ptr<RenderTexture> texture;
};

}  // namespace engine
