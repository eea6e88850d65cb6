// List helpers: copies, shuffled copies that leave the given list alone and reach every
// order evenly, and random picks with the default value for an empty list.
#include <map>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/StaticUtilities.h"

namespace game {
namespace {

constexpr int TRIALS = 6000;

// How often each order of [1, 2, 3] comes out of `shuffle`; each of the six should be near
// TRIALS / 6 for a uniform shuffle, within 3.5 standard deviations; the naive shuffle that
// swaps with any position favours some orders by more.
template <class Shuffle>
std::map<std::vector<int>, int> OrderCounts(Shuffle shuffle) {
  engine::Random::InitState(7);
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < TRIALS; ++i) ++counts[shuffle(engine::List<int>{1, 2, 3}).Items()];
  return counts;
}

void ExpectEvenOverAllOrders(const std::map<std::vector<int>, int>& counts) {
  ASSERT_EQ(counts.size(), 6u);
  for (auto& [order, count] : counts) EXPECT_NEAR(count, TRIALS / 6, TRIALS / 60) << order[0] << order[1] << order[2];
}

TEST(StaticUtilitiesTest, CopyListMakesAnIndependentListInTheSameOrder) {
  engine::List<int> list{3, 1, 2};
  auto copy = StaticUtilities::CopyList(list);
  EXPECT_EQ(copy, list);
  copy.Add(4);
  EXPECT_EQ(list.Count(), 3);
}

TEST(StaticUtilitiesTest, ShuffleReturnsAPermutationAndLeavesTheListAsItWas) {
  engine::List<int> list{1, 2, 3};
  auto shuffled = StaticUtilities::Shuffle(list);
  EXPECT_EQ(list, (engine::List<int>{1, 2, 3}));
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, list);
  EXPECT_TRUE(StaticUtilities::Shuffle(engine::List<int>{}).Empty());
  EXPECT_EQ(StaticUtilities::Shuffle(engine::List<bool>{true, false}).Count(), 2);
}

TEST(StaticUtilitiesTest, ShuffleReachesEveryOrderEvenly) {
  ExpectEvenOverAllOrders(OrderCounts([](const engine::List<int>& list) { return StaticUtilities::Shuffle(list); }));
}

TEST(StaticUtilitiesTest, RandomElementIsTheDefaultForNothingAndEvenOverTheItems) {
  EXPECT_EQ(StaticUtilities::RandomElement(engine::List<int>{}), 0);
  EXPECT_FALSE(StaticUtilities::RandomElement(engine::List<bool>{}));
  EXPECT_FALSE(StaticUtilities::RandomElement(std::vector<engine::Ref<engine::Transform>>{}));
  EXPECT_EQ(StaticUtilities::RandomElement(engine::List<int>{9}), 9);
  EXPECT_EQ(StaticUtilities::RandomElement(std::vector<int>{9}), 9);

  engine::Random::InitState(11);
  std::map<int, int> counts;
  for (int i = 0; i < TRIALS; ++i) ++counts[StaticUtilities::RandomElement(std::vector<int>{1, 2, 3})];
  ASSERT_EQ(counts.size(), 3u);
  for (auto& [item, count] : counts) EXPECT_NEAR(count, TRIALS / 3, TRIALS / 30) << item;
}

}  // namespace
}  // namespace game
