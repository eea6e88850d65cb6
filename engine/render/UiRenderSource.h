// Where the renderer gets the canvases to draw: the UI toolkit installs one source on the
// renderer. Kept as an interface so the renderer knows canvases only by their draw lists.
#pragma once

#include <vector>

namespace engine {

class Camera;
struct UiDrawList;
struct UiAtlas;

struct CanvasDraw {
  // Drawn after this camera has rendered, into its target; none: over the screen, last.
  const Camera* camera = nullptr;
  int sortOrder = 0;  // lower first
  const UiDrawList* drawList = nullptr;
};

class UiRenderSource {
 public:
  virtual ~UiRenderSource() = default;
  // Called once per drawn frame, before any camera renders: brings the draw lists up to date
  // and appends one entry per canvas to draw.
  virtual void CollectCanvases(std::vector<CanvasDraw>& canvases) = 0;
  // The atlas every draw list samples; nullptr while there is none.
  virtual const UiAtlas* Atlas() const = 0;
};

}  // namespace engine
