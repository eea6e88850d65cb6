// The 32 named layers of scene objects, and masks of them for ray tests and cameras.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int COUNT = 32;
  static constexpr uint32_t ALL = 0xFFFFFFFFu;
  static constexpr int DEFAULT = 0;
  static constexpr int IGNORE_RAYCAST = 2;
  static constexpr int UI = 5;
  // Every layer but "Ignore Raycast": what a ray test sees when not told otherwise.
  static constexpr uint32_t DEFAULT_RAYCAST = ALL & ~(1u << IGNORE_RAYCAST);

  Layers();
  // The layer index of a name, or -1 when no layer has it.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string> names);
  // Names a free layer slot; content and the game name their own layers at start-up.
  static void Define(int layer, const std::string& name);

 private:
  static Layers& Current();
  std::array<std::string, COUNT> names;
};

}  // namespace engine
