// The in-place shuffle: a permutation of the same list, reaching every order evenly.
#include <map>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/Utility.h"

namespace game {
namespace {

TEST(UtilityTest, ShuffleMixesTheListInPlaceOverEveryOrderEvenly) {
  constexpr int TRIALS = 6000;
  engine::Random::InitState(5);
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < TRIALS; ++i) {
    engine::List<int> list{1, 2, 3};
    Utility::Shuffle(list);
    ++counts[list.Items()];
  }
  ASSERT_EQ(counts.size(), 6u);
  for (auto& [order, count] : counts) EXPECT_NEAR(count, TRIALS / 6, TRIALS / 60);

  engine::List<int> empty;
  Utility::Shuffle(empty);
  EXPECT_TRUE(empty.Empty());
  engine::List<bool> flags{true, false, false};
  Utility::Shuffle(flags);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

}  // namespace
}  // namespace game
