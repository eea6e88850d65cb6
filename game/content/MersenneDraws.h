// The first numbers std::mt19937 draws after being seeded with one value, the same numbers
// for a fraction of the cost: the standard engine fills all 624 words of its state and then
// twists them all before its first draw, while a rock or a butte draws a score of numbers.
// The first draws need only the first words of the seeded state, made as they are reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

class MersenneDraws {
 public:
  using result_type = uint32_t;
  // Draws that match std::mt19937's; the ones past it would need the rest of its state.
  static constexpr size_t LIMIT = 227;

  explicit MersenneDraws(uint32_t seed);

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return UINT32_MAX; }
  // Throws std::out_of_range past LIMIT draws.
  result_type operator()();

 private:
  static constexpr size_t SHIFT = 397;  // the engine's middle word distance
  void SeedUpTo(size_t word);

  std::array<uint32_t, LIMIT + SHIFT> words{};
  size_t seeded = 1;  // words of the seeded state made so far
  size_t drawn = 0;
};

}  // namespace game
