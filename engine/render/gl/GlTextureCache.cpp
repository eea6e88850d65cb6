/*
 * Uploads images to GL textures on demand and reuses them while their version stays the same. Get
 * and GetRaw share one map and stamp the entry with the caller's frame; Sweep later deletes
 * entries whose stamp is too old. A returned name is therefore good only until a sweep drops its
 * entry, and should be asked for again each frame.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/Texture.h"

namespace engine {

namespace {
// Raw keys live in the upper half so they never meet texture ids.
constexpr uint64_t RAW_KEY = 1ull << 63;
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, entry] : entries) glDeleteTextures(1, &entry.texture);
}

GLuint GlTextureCache::Get(const Texture& texture, long frame) {
  Entry& entry = entries[texture.Id()];
  entry.lastUsed = frame;
  // The texture test comes first because a new entry has version 0, which could equal the version
  // of an image not uploaded yet.
  if (entry.texture && entry.version == texture.Version()) return entry.texture;
  if (!entry.texture) glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.Pixels().data());
  bool linear = texture.filterMode == FilterMode::Bilinear;
  // The mipmap filter below needs the full chain; without it the texture is incomplete and does
  // not sample properly. It is rebuilt on each upload, as only level 0 is replaced.
  if (linear) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  entry.version = texture.Version();
  return entry.texture;
}

GLuint GlTextureCache::GetRaw(uint64_t key, uint64_t version, int width, int height, const uint8_t* rgba, long frame) {
  // Key 1 becomes 0x8000000000000001. Callers of GetRaw share this half, so their keys must differ
  // from one another.
  Entry& entry = entries[key | RAW_KEY];
  entry.lastUsed = frame;
  if (entry.texture && entry.version == version) return entry.texture;
  if (!entry.texture) glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  entry.version = version;
  return entry.texture;
}

void GlTextureCache::Sweep(long frame, long frames) {
  for (auto it = entries.begin(); it != entries.end();) {
    // With frames = 60, an entry last used in frame 100 survives the sweep of frame 160 and goes
    // in 161.
    if (frame - it->second.lastUsed > frames) {
      glDeleteTextures(1, &it->second.texture);
      // erase returns the next entry, so the loop must not advance again here.
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
