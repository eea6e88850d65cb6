// What a canvas hands the renderer: triangles in screen pixels over one shared RGBA8 atlas.
// Colours are straight (not premultiplied) alpha: the renderer draws texel × vertex colour
// with the usual source-alpha blending, in command order, without depth testing.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct UiVertex {
  glm::vec2 position;  // pixels, origin top-left of the screen, y down
  glm::vec2 uv;        // into the atlas, 0..1, origin top-left of the atlas image
  glm::vec4 color;     // RGBA 0..1
};

struct UiDrawCommand {
  uint32_t firstIndex;
  uint32_t indexCount;
  glm::ivec4 clip;  // x, y, w, h pixels from the top-left; w < 0 = no clip
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  std::vector<UiDrawCommand> commands;
};

// Glyphs and shapes of every canvas. Rows run top to bottom; `version` changes whenever a
// texel changes, so the renderer uploads again only then. Holds a white texel for plain quads.
struct UiAtlas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4 bytes
  uint64_t version = 0;
};

}  // namespace engine
