// The OpenGL the backend draws with: 3.3 core through epoxy on the desktop, WebGL 2 (OpenGL ES
// 3.0) in the browser. The backend calls only what both offer; the few places where they differ
// go through here, so no other file of the backend asks which one it is built for.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine {

class GlApi {
 public:
  // The first lines of every shader: the GLSL version, and on ES the default precisions. The
  // shader files themselves are written once, in GLSL 3.30 that ES 3.00 also reads.
  static const char* ShaderVersion();
  // Empty when the current context can run the backend, else why not.
  static std::string ContextProblem();
  static void ClearDepth(float depth);
};

}  // namespace engine
