#include "engine/render/CanvasRenderSource.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void CanvasRenderSource::CollectCanvases(std::vector<CanvasDraw>& canvases) {
  if (!Engine::Get().FindSystem<UiSystem>()) return;
  int order = 0;
  // Canvases come in draw order already; their index keeps it through the renderer's sort.
  for (auto& canvas : Canvas::ActiveCanvases())
    canvases.push_back({canvas->GetCamera().GetIfAlive(), order++, &canvas->GetDrawList()});
}

const UiAtlas* CanvasRenderSource::Atlas() const {
  if (!Engine::Get().FindSystem<UiSystem>()) return nullptr;
  return &Canvas::Atlas();
}

}  // namespace engine
