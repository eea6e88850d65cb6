/*
 * Builds the CPU-side record of a render texture: a process-wide atomic counter gives it its id,
 * and its size is clamped.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextRenderTextureId{1};
}

RenderTexture::RenderTexture(RenderTargetDescriptor descriptor, FilterMode filter)
    : descriptor(descriptor), filter(filter), id(nextRenderTextureId++) {
  // A 0 x 600 request becomes 1 x 600.
  this->descriptor.width = std::max(this->descriptor.width, 1);
  this->descriptor.height = std::max(this->descriptor.height, 1);
}

}  // namespace engine
