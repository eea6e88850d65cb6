/*
 * Keeps property values in one flat list per value type, searched from the front, and keywords as
 * a sorted list of ids. Setting a value replaces the entry with the same id or appends one, so a
 * list holds an id at most once, though the same id may stand in lists of different types.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {

const int Material::COLOR = Shader::PropertyToId("_Color");
const int Material::MAIN_TEX = Shader::PropertyToId("_MainTex");

namespace {

// Atomic, so materials made on different threads still get distinct ids.
std::atomic<uint64_t> nextMaterialId{1};

template <class T>
void Put(std::vector<Material::Property<T>>& list, int id, T value) {
  for (auto& p : list)
    if (p.id == id) {
      p.value = std::move(value);
      return;
    }
  list.push_back({id, std::move(value)});
}

// The pointer leads into the vector, so it must not be kept across a Put that appends.
template <class T>
const T* Get(const std::vector<Material::Property<T>>& list, int id) {
  for (auto& p : list)
    if (p.id == id) return &p.value;
  return nullptr;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : id(nextMaterialId++) { SetShader(std::move(shader)); }

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

Material::Material(const Material& other)
    : name(other.name),
      shader(other.shader),
      floats(other.floats),
      vectors(other.vectors),
      textures(other.textures),
      keywords(other.keywords),
      renderQueue(other.renderQueue),
      id(nextMaterialId++) {}

void Material::SetShader(std::shared_ptr<Shader> value) {
  // RenderQueue() dereferences the shader without a check, so null is replaced here.
  if (!value) {
    Log::Warning("Material '" + name + "' has no shader; drawing it with the error shader");
    value = Shader::ErrorShader();
  }
  shader = std::move(value);
}

glm::vec4 Material::Color() const {
  const glm::vec4* c = GetVector(COLOR);
  return c ? *c : glm::vec4(1.0f);
}

void Material::SetColor(glm::vec4 value) { SetVector(COLOR, value); }
void Material::SetFloat(int pid, float value) { Put(floats, pid, value); }
void Material::SetVector(int pid, glm::vec4 value) { Put(vectors, pid, value); }
void Material::SetTexture(int pid, std::shared_ptr<Texture> value) { Put(textures, pid, std::move(value)); }
const float* Material::GetFloat(int pid) const { return Get(floats, pid); }
const glm::vec4* Material::GetVector(int pid) const { return Get(vectors, pid); }

std::shared_ptr<Texture> Material::GetTexture(int pid) const {
  auto* t = Get(textures, pid);
  return t ? *t : nullptr;
}

// A texture stored as null still counts, because the entry's address is tested.
bool Material::HasProperty(int pid) const { return GetFloat(pid) || GetVector(pid) || Get(textures, pid); }

void Material::EnableKeyword(const std::string& keyword) {
  int kid = Shader::PropertyToId(keyword);
  // The first id not below kid is both where kid would be found and where it must go to keep the
  // order: with 3 and 9 present, 5 goes in before 9.
  auto at = std::lower_bound(keywords.begin(), keywords.end(), kid);
  if (at == keywords.end() || *at != kid) keywords.insert(at, kid);
}

void Material::DisableKeyword(const std::string& keyword) {
  int kid = Shader::PropertyToId(keyword);
  auto at = std::lower_bound(keywords.begin(), keywords.end(), kid);
  if (at != keywords.end() && *at == kid) keywords.erase(at);
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
  return std::binary_search(keywords.begin(), keywords.end(), Shader::PropertyToId(keyword));
}

}  // namespace engine
