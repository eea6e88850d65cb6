// The short generator the rocks and buttes draw from gives the standard engine's numbers, so
// the scenery is the one it has always been.
#include "game/content/MersenneDraws.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(MersenneDrawsTest, EveryDrawIsTheStandardEnginesForTheSameSeed) {
  for (uint32_t seed : {0u, 1u, 3u, 5489u, 0x9908b0dfu, UINT32_MAX}) {
    SCOPED_TRACE(seed);
    std::mt19937 standard(seed);
    MersenneDraws draws(seed);
    std::uniform_real_distribution<float> lumpStandard(0.75f, 1.15f), lumpDraws(0.75f, 1.15f);
    // Raw draws and the floats the scenery makes of them, in turn.
    for (size_t i = 0; i < MersenneDraws::LIMIT; ++i) {
      if (i % 2) {
        ASSERT_EQ(lumpDraws(draws), lumpStandard(standard)) << "draw " << i;
      } else {
        ASSERT_EQ(draws(), standard()) << "draw " << i;
      }
    }
  }
}

TEST(MersenneDrawsTest, ADrawPastItsFirstOnesIsRefused) {
  MersenneDraws draws(7);
  for (size_t i = 0; i < MersenneDraws::LIMIT; ++i) draws();
  EXPECT_THROW(draws(), std::out_of_range);
}

}  // namespace
}  // namespace game
