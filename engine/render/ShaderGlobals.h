// The global shader properties and keywords of one renderer: what every draw sees unless
// its material sets the same property.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/Texture.h"

namespace engine {

class ShaderGlobals {
 public:
  // A global texture: an image, or a render target by identifier.
  struct TextureValue {
    std::shared_ptr<engine::Texture> image;
    RenderTargetIdentifier target;
    bool isTarget = false;
  };

  void SetFloat(int id, float value) { Set(floats, id, value); }
  void SetVector(int id, glm::vec4 value) { Set(vectors, id, value); }
  void SetMatrix(int id, const glm::mat4& value) { Set(matrices, id, value); }
  void SetTexture(int id, std::shared_ptr<engine::Texture> texture) { Set(textures, id, TextureValue{std::move(texture), {}, false}); }
  void SetTexture(int id, RenderTargetIdentifier target) { Set(textures, id, TextureValue{nullptr, std::move(target), true}); }

  // nullptr when the property was never set.
  const float* Float(int id) const { return Find(floats, id); }
  const glm::vec4* Vector(int id) const { return Find(vectors, id); }
  const glm::mat4* Matrix(int id) const { return Find(matrices, id); }
  const TextureValue* Texture(int id) const { return Find(textures, id); }

  void EnableKeyword(int id);
  void DisableKeyword(int id);
  bool IsKeywordEnabled(int id) const;
  // Ids of the enabled keywords, sorted.
  const std::vector<int>& Keywords() const { return keywords; }

  // Raised by every change, so a backend can skip uploads while nothing changed.
  uint64_t Version() const { return version; }

 private:
  template <class T>
  struct Entry {
    int id;
    T value;
  };
  template <class T>
  void Set(std::vector<Entry<T>>& list, int id, T value) {
    ++version;
    for (auto& e : list)
      if (e.id == id) {
        e.value = std::move(value);
        return;
      }
    list.push_back({id, std::move(value)});
  }
  template <class T>
  static const T* Find(const std::vector<Entry<T>>& list, int id) {
    for (auto& e : list)
      if (e.id == id) return &e.value;
    return nullptr;
  }

  std::vector<Entry<float>> floats;
  std::vector<Entry<glm::vec4>> vectors;
  std::vector<Entry<glm::mat4>> matrices;
  std::vector<Entry<TextureValue>> textures;
  std::vector<int> keywords;
  uint64_t version = 1;
};

}  // namespace engine
