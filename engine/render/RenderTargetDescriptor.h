// The size and formats of a render target.
#pragma once

namespace engine {

enum class RenderTextureFormat { Default, R8 };  // Default: RGBA, 8 bits a channel

struct RenderTargetDescriptor {
  int width = 0;
  int height = 0;
  RenderTextureFormat colorFormat = RenderTextureFormat::Default;
  int depthBufferBits = 0;  // 0 for none, else 24
  bool operator==(const RenderTargetDescriptor&) const = default;
};

}  // namespace engine
