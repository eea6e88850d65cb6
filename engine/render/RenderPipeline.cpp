/*
 * Wraps each camera's rendering in the current renderer's begin and end events.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderPipeline::BeginCameraRendering(RenderContext& context, Camera& camera) {
  Renderer::Current().BeginCameraRendering().Invoke(context, camera);
}

void RenderPipeline::EndCameraRendering(RenderContext& context, Camera& camera) {
  // Queued before the end event, so commands its handlers add play after the canvases.
  context.DrawCanvases(&camera);
  Renderer::Current().EndCameraRendering().Invoke(context, camera);
}

}  // namespace engine
