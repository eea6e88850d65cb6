// Framebuffers behind temporary targets (by property id) and render textures. A temporary
// target keeps its storage after release and while later requests ask for the same size.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

#include "engine/render/RenderTargetDescriptor.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture;

class GlRenderTargets {
 public:
  struct Target {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;  // depth and stencil renderbuffer, 0 without depth
    RenderTargetDescriptor descriptor;
    FilterMode filter = FilterMode::Point;
  };

  ~GlRenderTargets();
  Target& GetTemporary(int id, const RenderTargetDescriptor& descriptor, FilterMode filter);
  // nullptr when the id was never requested.
  Target* FindTemporary(int id);
  Target& ForTexture(const RenderTexture& texture);

 private:
  static void Create(Target& target, const RenderTargetDescriptor& descriptor, FilterMode filter);
  static void Free(Target& target);

  std::unordered_map<int, Target> temporaries;
  std::unordered_map<uint64_t, Target> textures;
};

}  // namespace engine
