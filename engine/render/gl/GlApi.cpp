#include "engine/render/gl/GlApi.h"

namespace engine {

#ifdef __EMSCRIPTEN__

// highp in fragment shaders is optional in ES 3.00 but every WebGL 2 browser has it, and the
// world-space fog and shadow maths of the shaders band visibly at mediump.
const char* GlApi::ShaderVersion() { return "#version 300 es\nprecision highp float;\nprecision highp int;\n"; }

// The page asks for WebGL 2 and shows its own message where there is none, so a context here
// is always ES 3.0.
std::string GlApi::ContextProblem() { return {}; }

void GlApi::ClearDepth(float depth) { glClearDepthf(depth); }

#else

const char* GlApi::ShaderVersion() { return "#version 330 core\n"; }

std::string GlApi::ContextProblem() {
  int version = epoxy_gl_version();
  if (version >= 33) return {};
  return "OpenGL 3.3 is needed; this context offers " + std::to_string(version / 10) + "." +
         std::to_string(version % 10);
}

void GlApi::ClearDepth(float depth) { glClearDepth(depth); }

#endif

}  // namespace engine
