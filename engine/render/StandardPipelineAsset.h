// The standard pipeline's configuration, shared by the renderer and whoever tunes it.
#pragma once

namespace engine {

class StandardPipelineAsset {
 public:
  // Factor from a screen camera's pixel size to the size it is drawn at before being copied
  // to the screen; 1 draws straight to the screen.
  float renderScale = 1.0f;
};

}  // namespace engine
