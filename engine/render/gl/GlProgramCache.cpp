/*
 * Turns a shader pass and its enabled keywords into a linked program and keeps it for later draws.
 * Get reduces the keywords to a bit mask, packs it with the shader, pass and textured flag into a
 * key, and on a miss joins a prelude of defines to both source texts. File texts are cached
 * separately, so variants of one pass read each file once. A bad pass index, a missing file or an
 * invalid program ends in the error program.
 */
#include "engine/render/gl/GlProgramCache.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

namespace {

// Has no version line of its own; ErrorProgram puts ShaderVersion() in front of both texts.
const char* ERROR_VERTEX = R"(
in vec3 a_Position;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); }
)";

const char* ERROR_FRAGMENT = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Bit i stands for pass.keywords[i], so a mask has meaning only with its own pass. Keywords past
// the 32nd are ignored here and in Prelude.
uint32_t KeywordMask(const ShaderPass& pass, const ShaderGlobals& globals, const Material* material) {
  uint32_t mask = 0;
  for (size_t i = 0; i < pass.keywords.size() && i < 32; ++i) {
    int id = Shader::PropertyToId(pass.keywords[i]);
    // The binary search needs the material's keyword ids in ascending order. A null material
    // leaves only the global keywords.
    bool on = globals.IsKeywordEnabled(id) ||
              (material && std::binary_search(material->Keywords().begin(), material->Keywords().end(), id));
    if (on) mask |= 1u << i;
  }
  return mask;
}

std::string Prelude(const ShaderPass& pass, uint32_t mask, bool textured) {
  std::string text = GlApi::ShaderVersion();
  if (textured) text += "#define _MAINTEX 1\n";
  for (size_t i = 0; i < pass.keywords.size() && i < 32; ++i)
    if (mask & (1u << i)) text += "#define " + pass.keywords[i] + " 1\n";
  return text;
}

}  // namespace

const std::string* GlProgramCache::Source(const std::string& file) {
  if (auto it = sources.find(file); it != sources.end()) return &it->second;
  std::ifstream in(Shader::SourceDirectory() / file);
  if (!in) {
    Log::Error("Shader source not found: " + (Shader::SourceDirectory() / file).string());
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Map elements stay put on rehash, so the first pointer survives loading the second file in Get.
  return &(sources[file] = text.str());
}

GlProgram& GlProgramCache::ErrorProgram() {
  if (!errorProgram) errorProgram = std::make_unique<GlProgram>("error", std::string(GlApi::ShaderVersion()) + ERROR_VERTEX,
                                                std::string(GlApi::ShaderVersion()) + ERROR_FRAGMENT);
  return *errorProgram;
}

GlProgram& GlProgramCache::Get(const Shader& shader, int pass, const ShaderGlobals& globals, const Material* material,
                               bool textured) {
  if (pass < 0 || pass >= shader.PassCount()) return ErrorProgram();
  const ShaderPass& p = shader.Passes()[static_cast<size_t>(pass)];
  uint32_t mask = KeywordMask(p, globals, material);
  // Mask in bits 0-31, pass from 32, textured at 39, shader id from 40: id 3, pass 1, textured,
  // mask 5 gives 0x038100000005. A pass index above 127 would run into the textured bit.
  uint64_t key = (shader.Id() << 40) ^ (static_cast<uint64_t>(textured) << 39) ^ (static_cast<uint64_t>(pass) << 32) ^ mask;
  auto it = programs.find(key);
  if (it == programs.end()) {
    const std::string* vs = Source(p.vertexFile);
    const std::string* fs = Source(p.fragmentFile);
    std::unique_ptr<GlProgram> program;
    if (vs && fs) {
      std::string prelude = Prelude(p, mask, textured);
      program = std::make_unique<GlProgram>(shader.Name(), prelude + *vs, prelude + *fs);
    }
    // A null program is stored too, so a variant with a missing file is not tried again on each
    // draw.
    it = programs.emplace(key, std::move(program)).first;
  }
  return it->second && it->second->Valid() ? *it->second : ErrorProgram();
}

}  // namespace engine
