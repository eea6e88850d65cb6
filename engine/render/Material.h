// A shader with its property values and keywords: colour, main texture, and any further
// floats, vectors and textures by property id. Shared between renderers through shared_ptr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  // A missing shader is replaced by the error shader, with a warning.
  explicit Material(std::shared_ptr<Shader> shader);
  explicit Material(const std::string& shaderName);
  // A copy is a new material with the same values.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::string name;

  const std::shared_ptr<Shader>& GetShader() const { return shader; }
  void SetShader(std::shared_ptr<Shader> value);

  // "_Color", white by default.
  glm::vec4 Color() const;
  void SetColor(glm::vec4 value);
  // "_MainTex", none by default (the backend samples white).
  std::shared_ptr<Texture> MainTexture() const { return GetTexture(MAIN_TEX); }
  void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture(MAIN_TEX, std::move(value)); }

  void SetFloat(int id, float value);
  void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToId(name), value); }
  void SetVector(int id, glm::vec4 value);
  void SetVector(const std::string& name, glm::vec4 value) { SetVector(Shader::PropertyToId(name), value); }
  void SetTexture(int id, std::shared_ptr<Texture> value);
  void SetTexture(const std::string& name, std::shared_ptr<Texture> value) { SetTexture(Shader::PropertyToId(name), std::move(value)); }
  const float* GetFloat(int id) const;
  const glm::vec4* GetVector(int id) const;
  std::shared_ptr<Texture> GetTexture(int id) const;
  bool HasProperty(int id) const;

  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const;
  // Sorted keyword ids.
  const std::vector<int>& Keywords() const { return keywords; }

  // The shader's queue unless set; at or below Shader::OPAQUE_QUEUE_MAX it draws as opaque.
  int RenderQueue() const { return renderQueue >= 0 ? renderQueue : shader->RenderQueue(); }
  void SetRenderQueue(int queue) { renderQueue = queue; }

  // Unique for the process; draws are grouped by it.
  uint64_t Id() const { return id; }

  template <class T>
  struct Property {
    int id;
    T value;
  };
  const std::vector<Property<float>>& Floats() const { return floats; }
  const std::vector<Property<glm::vec4>>& Vectors() const { return vectors; }
  const std::vector<Property<std::shared_ptr<Texture>>>& Textures() const { return textures; }

  static const int COLOR;
  static const int MAIN_TEX;

 private:
  std::shared_ptr<Shader> shader;
  std::vector<Property<float>> floats;
  std::vector<Property<glm::vec4>> vectors;
  std::vector<Property<std::shared_ptr<Texture>>> textures;
  std::vector<int> keywords;
  int renderQueue = -1;
  uint64_t id;
};

}  // namespace engine
