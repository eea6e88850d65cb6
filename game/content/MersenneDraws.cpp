#include "game/content/MersenneDraws.h"

#include <stdexcept>

namespace game {

namespace {
constexpr uint32_t UPPER = 0x80000000u;
constexpr uint32_t LOWER = 0x7fffffffu;
constexpr uint32_t MATRIX = 0x9908b0dfu;
constexpr uint32_t INIT = 1812433253u;
}  // namespace

MersenneDraws::MersenneDraws(uint32_t seed) { words[0] = seed; }

void MersenneDraws::SeedUpTo(size_t word) {
  for (; seeded <= word; ++seeded) {
    uint32_t previous = words[seeded - 1];
    words[seeded] = INIT * (previous ^ (previous >> 30)) + static_cast<uint32_t>(seeded);
  }
}

// Word i of the first twist mixes seeded words i, i + 1 and i + 397 alone while i is below
// 227; then the tempering of the standard engine.
MersenneDraws::result_type MersenneDraws::operator()() {
  if (drawn >= LIMIT) throw std::out_of_range("MersenneDraws: past its first draws");
  size_t i = drawn++;
  SeedUpTo(i + SHIFT);
  uint32_t y = (words[i] & UPPER) | (words[i + 1] & LOWER);
  y = words[i + SHIFT] ^ (y >> 1) ^ ((y & 1u) ? MATRIX : 0u);
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

}  // namespace game
