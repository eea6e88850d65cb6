// The renderer's view of the UI toolkit: the draw lists of the enabled root canvases, in
// their draw order, over the toolkit's atlas; each drawn after its camera, or over the
// screen when it has none. Installed on every renderer by default.
#pragma once

#include "engine/render/UiRenderSource.h"

namespace engine {

class CanvasRenderSource : public UiRenderSource {
 public:
  // Nothing while the engine has no interface system.
  void CollectCanvases(std::vector<CanvasDraw>& canvases) override;
  const UiAtlas* Atlas() const override;
};

}  // namespace engine
