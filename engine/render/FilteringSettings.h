// Which of the culled renderers a DrawRenderers call takes: by render queue and layer.
#pragma once

#include <cstdint>

namespace engine {

struct RenderQueueRange {
  int lowerBound = 0;
  int upperBound = 5000;
  static RenderQueueRange All() { return {0, 5000}; }
  static RenderQueueRange Opaque() { return {0, 2500}; }
  static RenderQueueRange Transparent() { return {2501, 5000}; }
  bool Contains(int queue) const { return queue >= lowerBound && queue <= upperBound; }
};

struct FilteringSettings {
  RenderQueueRange renderQueueRange = RenderQueueRange::All();
  uint32_t layerMask = 0xFFFFFFFFu;
  uint32_t renderingLayerMask = 0xFFFFFFFFu;
  bool excludeMotionVectorObjects = false;
};

}  // namespace engine
