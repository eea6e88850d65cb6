#include "engine/render/gl/GlBackend.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {

std::unique_ptr<RenderDevice> GlBackend::Create(std::function<glm::ivec2()> screenSize) {
  int version = epoxy_gl_version();
  if (version < 33) {
    Log::Error("OpenGL 3.3 is needed; this context offers " + std::to_string(version / 10) + "." +
               std::to_string(version % 10));
    return nullptr;
  }
  return std::make_unique<GlDevice>(std::move(screenSize));
}

}  // namespace engine
