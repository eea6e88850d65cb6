/*
 * Keeps the table of layer names and turns names into indices and bit masks through the running
 * engine's instance.
 */
#include "engine/core/Layers.h"

#include "engine/core/Engine.h"
#include "engine/core/List.h"

namespace engine {

Layers::Layers() {
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}

Layers& Layers::Current() { return Engine::Get().GetLayers(); }

int Layers::NameToLayer(const std::string& name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
  // slot 3 at the start.
  if (name.empty()) return -1;
  auto& n = Current().names;
  for (int i = 0; i < COUNT; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= COUNT) return {};
  return Current().names[static_cast<size_t>(layer)];
}

// Each known name sets the bit of its index: "Default" and "UI" give 1 | 32 = 33. Unknown names
// add nothing.
uint32_t Layers::GetMask(std::initializer_list<std::string> names) {
  uint32_t mask = 0;
  for (auto& name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

void Layers::Define(int layer, const std::string& name) {
  if (layer < 0 || layer >= COUNT) throw IndexError("there is no layer " + std::to_string(layer));
  Current().names[static_cast<size_t>(layer)] = name;
}

}  // namespace engine
