/*
 * Forwards the switch to a field of the current Renderer and keeps no state itself.
 */
#include "engine/render/GraphicsSettings.h"

#include "engine/render/Renderer.h"

namespace engine {

bool GraphicsSettings::PipelineBatching() { return Renderer::Current().pipelineBatching; }
void GraphicsSettings::SetPipelineBatching(bool enabled) { Renderer::Current().pipelineBatching = enabled; }

}  // namespace engine
