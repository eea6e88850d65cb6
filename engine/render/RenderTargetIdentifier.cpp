/*
 * Gives a render target identifier a readable name, chosen by its kind.
 */
#include "engine/render/RenderTargetIdentifier.h"

#include "engine/render/Shader.h"

namespace engine {

std::string RenderTargetIdentifier::Describe() const {
  switch (kind) {
    case RenderTargetKind::Screen: return "Screen";
    case RenderTargetKind::CameraTarget: return "CameraTarget";
    case RenderTargetKind::Temporary: return Shader::IdToName(propertyId);
    // No null check is needed: the constructor sets this kind only for a non-null texture.
    case RenderTargetKind::Texture: return "RenderTexture#" + std::to_string(texture->Id());
  }
  return "?";
}

}  // namespace engine
