// Programs by shader pass and enabled keywords, compiled on first use from the pass's
// source files. A pass that fails to compile is drawn with the error program.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlProgram.h"

namespace engine {

class Shader;
class ShaderGlobals;
class Material;

class GlProgramCache {
 public:
  // Never nullptr: falls back to the error program, which is built from text in the code.
  // `textured` compiles the pass with _MAINTEX defined, so untextured draws sample nothing.
  GlProgram& Get(const Shader& shader, int pass, const ShaderGlobals& globals, const Material* material,
                 bool textured = false);

 private:
  GlProgram& ErrorProgram();
  const std::string* Source(const std::string& file);

  std::unordered_map<uint64_t, std::unique_ptr<GlProgram>> programs;
  std::unordered_map<std::string, std::string> sources;
  std::unique_ptr<GlProgram> errorProgram;
};

}  // namespace engine
