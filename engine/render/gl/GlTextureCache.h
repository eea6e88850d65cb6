// GPU copies of textures, refreshed when a texture's version changes and dropped when
// unused for a while.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace engine {

class Texture;

class GlTextureCache {
 public:
  ~GlTextureCache();
  GLuint Get(const Texture& texture, long frame);
  // An RGBA8 image of `width` × `height` under a caller's key (the UI atlas); rows from the
  // top are uploaded as they are.
  GLuint GetRaw(uint64_t key, uint64_t version, int width, int height, const uint8_t* rgba, long frame);
  void Sweep(long frame, long frames);

 private:
  struct Entry {
    GLuint texture = 0;
    uint64_t version = 0;
    long lastUsed = 0;
  };
  std::unordered_map<uint64_t, Entry> entries;
};

}  // namespace engine
