#include "game/content/MeshCache.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace game {

namespace {

struct Entry {
  std::shared_ptr<const engine::Mesh> mesh;
  bool used = true;  // since the last sweep
};

std::unordered_map<std::string, Entry>& Entries() {
  static std::unordered_map<std::string, Entry> entries;
  return entries;
}

// The kind, then each number's bytes: equal keys are equal inputs, to the bit.
std::string KeyOf(std::string_view kind, std::initializer_list<double> numbers) {
  std::string key(kind);
  key.push_back('\0');
  for (double number : numbers) {
    char bytes[sizeof number];
    std::memcpy(bytes, &number, sizeof number);
    key.append(bytes, sizeof bytes);
  }
  return key;
}

}  // namespace

std::shared_ptr<const engine::Mesh> MeshCache::Get(std::string_view kind, std::initializer_list<double> numbers,
                                                   const Make& make) {
  auto [it, added] = Entries().try_emplace(KeyOf(kind, numbers));
  if (added) {
    try {
      it->second.mesh = make();
    } catch (...) {
      Entries().erase(it);
      throw;
    }
  }
  it->second.used = true;
  return it->second.mesh;
}

void MeshCache::Sweep() {
  std::erase_if(Entries(), [](const auto& entry) { return !entry.second.used; });
  for (auto& [key, entry] : Entries()) entry.used = false;
}

size_t MeshCache::Count() { return Entries().size(); }

}  // namespace game
