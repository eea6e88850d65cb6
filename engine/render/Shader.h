// Shaders by name, shader property ids, and the global shader properties and keywords every
// draw sees. The engine's own shaders are known from the start; the game registers more.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ShaderPass.h"

namespace engine {

class Texture;
class RenderTargetIdentifier;

class Shader {
 public:
  struct Settings {
    std::string name;
    int renderQueue = 2000;  // 2000 geometry, 3000 transparent
    std::vector<ShaderPass> passes;
  };
  // Render queues at or below this are opaque.
  static constexpr int OPAQUE_QUEUE_MAX = 2500;

  explicit Shader(Settings settings);

  const std::string& Name() const { return settings.name; }
  int RenderQueue() const { return settings.renderQueue; }
  const std::vector<ShaderPass>& Passes() const { return settings.passes; }
  int PassCount() const { return static_cast<int>(settings.passes.size()); }
  // Index of the first pass with this light-mode tag (case does not matter), or -1.
  int FindPass(const std::string& lightMode) const;
  uint64_t Id() const { return id; }

  // Adds a shader, or replaces the one of the same name for later lookups.
  static std::shared_ptr<Shader> Register(Settings settings);
  // The shader of that name; nullptr and a warning when there is none.
  static std::shared_ptr<Shader> Find(const std::string& name);
  // Shown where a material's shader is missing or fails to compile.
  static std::shared_ptr<Shader> ErrorShader();
  // Where pass source files are read from.
  static std::filesystem::path SourceDirectory();
  static void SetSourceDirectory(std::filesystem::path directory);

  // The same id for the same name for the whole run; also names keywords.
  static int PropertyToId(const std::string& name);
  static const std::string& IdToName(int id);

  // Global properties and keywords of the running engine's renderer.
  static void SetGlobalFloat(int id, float value);
  static void SetGlobalVector(int id, glm::vec4 value);
  static void SetGlobalMatrix(int id, const glm::mat4& value);
  static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
  static float GetGlobalFloat(int id);
  static void EnableKeyword(const std::string& keyword);
  static void DisableKeyword(const std::string& keyword);
  static bool IsKeywordEnabled(const std::string& keyword);

 private:
  Settings settings;
  uint64_t id;
};

}  // namespace engine
