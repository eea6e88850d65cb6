// Switches of the graphics platform that render pipelines set.
#pragma once

namespace engine {

class GraphicsSettings {
 public:
  // The pipeline-batching switch: draws of one shader share their per-material uploads.
  static bool PipelineBatching();
  static void SetPipelineBatching(bool enabled);
};

}  // namespace engine
