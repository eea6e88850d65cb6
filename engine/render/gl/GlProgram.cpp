/*
 * Compiles and links one vertex and fragment shader pair, then lists its active uniforms by shader
 * property id so that values can be fed without name lookups. A failure at any stage is logged and
 * leaves the handle at 0, with no uniforms mapped. Construction and destruction both need a
 * current GL context.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Returns 0 on failure, after logging the driver's message and deleting the shader object.
GLuint Compile(GLenum stage, const std::string& source, const std::string& label) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048];
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    Log::Error("Shader " + label + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " does not compile: " + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& label, const std::string& vertexSource, const std::string& fragmentSource) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, label);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, label);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return;
  }
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute slots take effect only at link time, so they are bound before glLinkProgram. Fixed
  // slots let one mesh's vertex array work with every program.
  glBindAttribLocation(program, POSITION, "a_Position");
  glBindAttribLocation(program, NORMAL, "a_Normal");
  glBindAttribLocation(program, UV, "a_UV");
  glBindAttribLocation(program, COLOR, "a_Color");
  glBindAttribLocation(program, TANGENT, "a_Tangent");
  glLinkProgram(program);
  // GL keeps attached shaders alive until the program is deleted, so this only gives up our own
  // hold on them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048];
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    Log::Error("Shader " + label + " does not link: " + info);
    glDeleteProgram(program);
    program = 0;
    return;
  }
  MapUniforms();
}

GlProgram::~GlProgram() {
  if (program) glDeleteProgram(program);
}

void GlProgram::MapUniforms() {
  static const int OBJECT_TO_WORLD = Shader::PropertyToId("_ObjectToWorld");
  static const int NORMAL_MATRIX = Shader::PropertyToId("_NormalMatrix");
  static const int SHADOW_PLANE = Shader::PropertyToId("_ShadowPlane");
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i below writes to the program in use. It stays in use afterwards, so callers select
  // their own program before drawing.
  glUseProgram(program);
  int nextUnit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    GLint location = glGetUniformLocation(program, name);
    // Active uniforms without a location, such as members of a uniform block, cannot be set one by
    // one.
    if (location < 0) continue;
    int id = Shader::PropertyToId(name);
    // The three per-object uniforms stay out of the list because they change with each item;
    // DrawItems sets them itself, while BindMaterial walks the list.
    if (id == OBJECT_TO_WORLD) {
      objectToWorld = location;
      continue;
    }
    if (id == NORMAL_MATRIX) {
      normalMatrix = location;
      continue;
    }
    if (id == SHADOW_PLANE) {
      shadowPlane = location;
      continue;
    }
    int unit = -1;
    if (type == GL_SAMPLER_2D) {
      // Each sampler gets the next texture unit, fixed for the life of the program, so drawing
      // only has to bind textures to those units.
      unit = nextUnit++;
      glUniform1i(location, unit);
    }
    uniforms.push_back({location, type, id, unit});
  }
}

}  // namespace engine
