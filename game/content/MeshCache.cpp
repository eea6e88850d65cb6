/*
 * Holds built meshes in a process-wide map from a byte key to a mesh, with a second set of those
 * meshes' Ids so that Holds answers without searching the map. Get adds to both and Sweep removes
 * from both, so a change to one must reach the other. Get marks an entry as used, and Sweep reads
 * and then clears that mark.
 */
#include "game/content/MeshCache.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Mesh.h"

namespace game {

namespace {

struct Entry {
  std::shared_ptr<engine::Mesh> mesh;
  bool used = true;  // since the last sweep
};

std::unordered_map<std::string, Entry>& Entries() {
  static std::unordered_map<std::string, Entry> entries;
  return entries;
}

// The Ids of the meshes held; an Id is never reused in a process.
std::unordered_set<uint64_t>& Held() {
  static std::unordered_set<uint64_t> ids;
  return ids;
}

// The kind, then each number's bytes: equal keys are equal inputs, to the bit.
std::string KeyOf(std::string_view kind, std::span<const double> numbers) {
  std::string key(kind);
  key.push_back('\0');
  // Bits are compared, not values: 0.0 and -0.0 make two entries.
  for (double number : numbers) {
    char bytes[sizeof number];
    std::memcpy(bytes, &number, sizeof number);
    key.append(bytes, sizeof bytes);
  }
  return key;
}

}  // namespace

std::shared_ptr<engine::Mesh> MeshCache::Get(std::string_view kind, std::span<const double> numbers, const Make& make) {
  auto [it, added] = Entries().try_emplace(KeyOf(kind, numbers));
  if (added) {
    // An entry left behind by a throwing make would answer the next Get with null; a null that
    // make returns is kept, with no Id in Held.
    try {
      it->second.mesh = make();
    } catch (...) {
      Entries().erase(it);
      throw;
    }
    if (it->second.mesh) Held().insert(it->second.mesh->Id());
  }
  it->second.used = true;
  return it->second.mesh;
}

std::shared_ptr<engine::Mesh> MeshCache::Get(std::string_view kind, std::initializer_list<double> numbers,
                                             const Make& make) {
  return Get(kind, std::span<const double>(numbers.begin(), numbers.size()), make);
}

bool MeshCache::Holds(const engine::Mesh& mesh) { return Held().contains(mesh.Id()); }

bool MeshCache::AddPiece(std::vector<double>& numbers, const engine::Mesh& mesh, const glm::mat4& place) {
  if (!Holds(mesh)) return false;
  numbers.push_back(static_cast<double>(mesh.Id()));
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) numbers.push_back(place[column][row]);
  return true;
}

void MeshCache::Sweep() {
  std::erase_if(Entries(), [](const auto& entry) {
    if (entry.second.used) return false;
    if (entry.second.mesh) Held().erase(entry.second.mesh->Id());
    return true;
  });
  // Survivors start unmarked, so two sweeps with no Get between them empty the cache.
  for (auto& [key, entry] : Entries()) entry.used = false;
}

size_t MeshCache::Count() { return Entries().size(); }

}  // namespace game
