/*
 * Builds and keeps the GL buffers for meshes, keyed by mesh id. Get uploads when the stored
 * version differs from the mesh's and stamps the entry with the frame; Sweep frees entries by that
 * stamp. Upload interleaves the vertex data in the shared `scratch` buffer and joins the
 * submeshes' indices into one buffer. Freeing makes GL calls, so the context must still be current
 * when the cache is destroyed.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

namespace {

// Interleaved: position, normal, uv (floats), colour (4 bytes), tangent (floats) when present.
struct Layout {
  bool tangents;
  // Comes to 36 bytes without tangents and 52 with them; the offsets in Upload must follow the
  // same order.
  GLsizei Stride() const { return 12 + 12 + 8 + 4 + (tangents ? 16 : 0); }
};

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, entry] : entries) Free(entry);
}

void GlMeshCache::Free(Entry& entry) {
  if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
  if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
  if (entry.ibo) glDeleteBuffers(1, &entry.ibo);
  entry.vao = entry.vbo = entry.ibo = 0;
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, long frame) {
  // A mesh seen for the first time gets an empty entry with version 0, which differs from any
  // nonzero mesh version and so triggers the upload.
  Entry& entry = entries[mesh.Id()];
  if (entry.version != mesh.Version()) Upload(mesh, entry);
  entry.lastUsed = frame;
  return entry;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
  // A changed mesh reuses its GL names, so only the contents are replaced.
  if (!entry.vao) {
    glGenVertexArrays(1, &entry.vao);
    glGenBuffers(1, &entry.vbo);
    glGenBuffers(1, &entry.ibo);
  }
  Layout layout{!mesh.Tangents().empty()};
  size_t n = static_cast<size_t>(mesh.VertexCount());
  auto stride = static_cast<size_t>(layout.Stride());
  scratch.resize(n * stride);
  for (size_t i = 0; i < n; ++i) {
    uint8_t* v = scratch.data() + i * stride;
    // Missing normals point up, missing UVs are zero and missing colours are white. Only emptiness
    // is checked, so an array that is present needs an entry for every vertex.
    glm::vec3 normal = mesh.Normals().empty() ? glm::vec3(0, 1, 0) : mesh.Normals()[i];
    glm::vec2 uv = mesh.UVs().empty() ? glm::vec2(0.0f) : mesh.UVs()[i];
    glm::vec4 c = mesh.Colors().empty() ? glm::vec4(1.0f) : mesh.Colors()[i];
    uint8_t color[4] = {ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w)};
    std::memcpy(v, &mesh.Vertices()[i], 12);
    std::memcpy(v + 12, &normal, 12);
    std::memcpy(v + 24, &uv, 8);
    std::memcpy(v + 32, color, 4);
    if (layout.tangents) std::memcpy(v + 36, &mesh.Tangents()[i], 16);
  }
  glBindVertexArray(entry.vao);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size()), scratch.data(), GL_STATIC_DRAW);
  auto s = static_cast<GLsizei>(stride);
  glEnableVertexAttribArray(GlProgram::POSITION);
  glVertexAttribPointer(GlProgram::POSITION, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(GlProgram::NORMAL);
  glVertexAttribPointer(GlProgram::NORMAL, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(GlProgram::UV);
  glVertexAttribPointer(GlProgram::UV, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(24));
  glEnableVertexAttribArray(GlProgram::COLOR);
  // GL_TRUE maps the bytes 0 to 255 back to 0.0 to 1.0 for the shader.
  glVertexAttribPointer(GlProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, reinterpret_cast<void*>(32));
  if (layout.tangents) {
    glEnableVertexAttribArray(GlProgram::TANGENT);
    glVertexAttribPointer(GlProgram::TANGENT, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(36));
  } else {
    glDisableVertexAttribArray(GlProgram::TANGENT);
    // With the array disabled, each vertex reads this constant tangent. The value belongs to the
    // context, not to the vertex array.
    glVertexAttrib4f(GlProgram::TANGENT, 1, 0, 0, 1);
  }
  entry.subMeshes.clear();
  std::vector<uint32_t> indices;
  for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
    const auto& tri = mesh.Triangles(sub);
    // Records where the submesh starts before its indices are appended: after a first submesh of 6
    // indices, the second starts at byte 24.
    entry.subMeshes.push_back({indices.size() * sizeof(uint32_t), static_cast<GLsizei>(tri.size())});
    indices.insert(indices.end(), tri.begin(), tri.end());
  }
  // The vertex array remembers its index buffer, so this must happen while it is bound; DrawItems
  // then needs to bind only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  entry.version = mesh.Version();
}

void GlMeshCache::Sweep(long frame, long frames) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.lastUsed > frames) {
      Free(it->second);
      // erase returns the next entry, so the loop advances the iterator itself only when nothing
      // is removed.
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
