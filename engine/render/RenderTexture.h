// A texture that cameras and command buffers draw into; the GPU side lives in the backend.
#pragma once

#include <cstdint>

#include "engine/render/RenderTargetDescriptor.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture {
 public:
  explicit RenderTexture(RenderTargetDescriptor descriptor, FilterMode filter = FilterMode::Bilinear);
  RenderTexture(int width, int height, int depthBits = 24)
      : RenderTexture(RenderTargetDescriptor{width, height, RenderTextureFormat::Default, depthBits}) {}

  const RenderTargetDescriptor& Descriptor() const { return descriptor; }
  int Width() const { return descriptor.width; }
  int Height() const { return descriptor.height; }
  FilterMode Filter() const { return filter; }
  // Unique for the process; names the GPU copy.
  uint64_t Id() const { return id; }

 private:
  RenderTargetDescriptor descriptor;
  FilterMode filter;
  uint64_t id;
};

}  // namespace engine
