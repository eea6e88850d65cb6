/*
 * Checks the current context first, logging any problem and returning nullptr, and otherwise hands
 * the screen size callback to a new GlDevice.
 */
#include "engine/render/gl/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {

std::unique_ptr<RenderDevice> GlBackend::Create(std::function<glm::ivec2()> screenSize) {
  if (auto problem = GlApi::ContextProblem(); !problem.empty()) {
    Log::Error(problem);
    return nullptr;
  }
  return std::make_unique<GlDevice>(std::move(screenSize));
}

}  // namespace engine
