// One linked GLSL program for a shader pass and keyword set, with its uniforms mapped to
// shader property ids so materials and globals can feed them by id.
#pragma once

#include <string>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine {

class GlProgram {
 public:
  struct Uniform {
    GLint location;
    GLenum type;
    int propertyId;
    int textureUnit;  // -1 for non-samplers
  };

  // Compiles and links; on failure logs the reason and leaves the program invalid.
  GlProgram(const std::string& label, const std::string& vertexSource, const std::string& fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Valid() const { return program != 0; }
  GLuint Handle() const { return program; }
  const std::vector<Uniform>& Uniforms() const { return uniforms; }
  // Location of a per-object uniform, -1 when the program does not use it.
  GLint objectToWorld = -1;
  GLint normalMatrix = -1;
  GLint shadowPlane = -1;

  // What was last uploaded, so an unchanged material and globals skip the upload.
  uint64_t uploadedMaterial = 0;
  uint64_t uploadedGlobals = 0;

  // Vertex attribute slots every program and mesh share.
  static constexpr GLuint POSITION = 0, NORMAL = 1, UV = 2, COLOR = 3, TANGENT = 4;

 private:
  void MapUniforms();

  GLuint program = 0;
  std::vector<Uniform> uniforms;
};

}  // namespace engine
