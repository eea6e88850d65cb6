// GPU copies of meshes: one vertex buffer, one index buffer and one vertex array per mesh,
// refreshed when the mesh's version changes and dropped when unused for a while.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine {

class Mesh;

class GlMeshCache {
 public:
  struct Entry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    long lastUsed = 0;
    struct Range {
      size_t offsetBytes;
      GLsizei count;
    };
    std::vector<Range> subMeshes;
  };

  ~GlMeshCache();
  // Binds nothing; uploads when needed.
  const Entry& Get(const Mesh& mesh, long frame);
  // Frees the copies of meshes not drawn in the last `frames` frames.
  void Sweep(long frame, long frames);

 private:
  void Upload(const Mesh& mesh, Entry& entry);
  static void Free(Entry& entry);

  std::unordered_map<uint64_t, Entry> entries;
  std::vector<uint8_t> scratch;
};

}  // namespace engine
