// Draws canvas draw lists: pixel positions from the top-left over the UI atlas, blended,
// without depth, clipped by scissor rectangles.
#pragma once

#include "engine/render/gl/GlApi.h"
#include <glm/glm.hpp>

#include "engine/render/RenderCommand.h"

namespace engine {

class GlProgram;
class GlTextureCache;

class GlUiPass {
 public:
  ~GlUiPass();
  // Into the bound framebuffer of `targetSize` pixels.
  void Draw(const DrawCanvasesCommand& command, GlProgram& program, GlTextureCache& textures, glm::ivec2 targetSize,
            long frame);

 private:
  GLuint vao = 0, vbo = 0, ibo = 0;
};

}  // namespace engine
