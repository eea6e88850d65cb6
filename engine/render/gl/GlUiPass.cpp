/*
 * Draws the canvases' vertex and index lists in order, with the atlas as their one texture. The
 * first draw that has an atlas creates the vertex array and buffers; later draws refill the same
 * buffers list by list. Blend, depth, cull and stencil state stay as set here, so whatever draws
 * next must set its own.
 */
#include "engine/render/gl/GlUiPass.h"

#include <cstddef>

#include "engine/render/Shader.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
constexpr uint64_t ATLAS_KEY = 1;
}

GlUiPass::~GlUiPass() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
}

void GlUiPass::Draw(const DrawCanvasesCommand& command, GlProgram& program, GlTextureCache& textures,
                    glm::ivec2 targetSize, long frame) {
  static const int SCREEN_SIZE = Shader::PropertyToId("_ScreenSize");
  // Returns before any GL call, so without atlas pixels nothing is created or changed.
  if (!command.atlas || command.atlas->width <= 0 || command.atlas->rgba.empty()) return;
  if (!vao) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    // The vertex array records the attribute layout, the vertex buffer behind each attribute and
    // the index buffer binding. That is why Draw binds only vbo again before filling both buffers.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(GlProgram::POSITION);
    glVertexAttribPointer(GlProgram::POSITION, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(GlProgram::UV);
    glVertexAttribPointer(GlProgram::UV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(GlProgram::COLOR);
    glVertexAttribPointer(GlProgram::COLOR, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  }
  const UiAtlas& atlas = *command.atlas;
  GLuint texture = textures.GetRaw(ATLAS_KEY, atlas.version, atlas.width, atlas.height, atlas.rgba.data(), frame);
  glUseProgram(program.Handle());
  for (auto& u : program.Uniforms()) {
    if (u.propertyId == SCREEN_SIZE) glUniform2f(u.location, static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
    // Every sampler of the program gets the atlas, whatever its property; a negative unit marks a
    // uniform that is no sampler.
    if (u.textureUnit >= 0) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
      glBindTexture(GL_TEXTURE_2D, texture);
    }
  }
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha uses factor ONE so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // where SRC_ALPHA would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao);
  for (const UiDrawList* list : command.lists) {
    if (list->indices.empty() || list->commands.empty()) continue;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->vertices.size() * sizeof(UiVertex)), list->vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->indices.size() * sizeof(uint32_t)),
                 list->indices.data(), GL_STREAM_DRAW);
    for (const UiDrawCommand& c : list->commands) {
      // Skips empty commands and those whose range runs past the index list, which would read
      // outside the buffer.
      if (c.indexCount == 0 || c.firstIndex + c.indexCount > list->indices.size()) continue;
      // A negative clip width means no clipping; zero width is a real clip that hides everything.
      if (c.clip.z < 0) {
        glDisable(GL_SCISSOR_TEST);
      } else {
        glEnable(GL_SCISSOR_TEST);
        // Clips count from the top, GL scissors from the bottom: in a target 960 high, y 100 and
        // height 50 give 960 - 150 = 810. Negative sizes are a GL error, hence the max.
        glScissor(c.clip.x, targetSize.y - (c.clip.y + c.clip.w), std::max(c.clip.z, 0), std::max(c.clip.w, 0));
      }
      // The last argument is a byte offset into the bound index buffer: firstIndex 6 is byte 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
    }
  }
  // A scissor left on would also clip later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace engine
