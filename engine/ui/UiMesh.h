// Writes a canvas's triangles into its draw list: converts to the renderer's top-left pixel
// space and normalised atlas coordinates, and starts a new command whenever the clip changes.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPolygon.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GlyphCache;
class TextureAtlas;

class UiMesh {
 public:
  UiMesh(UiDrawList& list, float screenHeight, TextureAtlas& atlas, GlyphCache& glyphs);

  // Clip of the triangles that follow, screen pixels; none = unclipped.
  void SetClip(const std::optional<UiRect>& clip);
  void Add(const UiPolygon& polygon, glm::vec4 color);
  // A quad of the white texel.
  void AddSolid(const UiRect& rect, glm::vec4 color);
  // Closes the last command.
  void Finish();

  TextureAtlas& Atlas() { return atlas; }
  GlyphCache& Glyphs() { return glyphs; }

 private:
  glm::ivec4 ToCommandClip(const std::optional<UiRect>& clip) const;
  void CloseCommand();

  UiDrawList& list;
  float screenHeight;
  TextureAtlas& atlas;
  GlyphCache& glyphs;
  glm::vec2 uvScale;
  glm::ivec4 clip{0, 0, -1, -1};
  uint32_t commandStart = 0;
};

}  // namespace engine
