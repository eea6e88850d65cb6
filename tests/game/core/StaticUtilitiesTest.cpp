// List helpers: copies, shuffled copies that leave the given list alone and reach every
// order evenly, and random picks with the default value for an empty list; the saturating
// add of the stored counters; the alpha helpers and the fade of UI graphics.
#include <cstdint>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

TEST(StaticUtilitiesTest, SaturatingAddStopsAtTheEndsOfTheIntRange) {
  constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
  constexpr int32_t BOTTOM = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t value;
    int32_t amount;
    int32_t sum;
  } cases[] = {
      {250, 200, 450},              // an ordinary balance
      {TOP - 10, 10, TOP},          // lands exactly on the top
      {TOP - 10, 160, TOP},         // a level reward past the top
      {TOP, 1, TOP},                // a counter already at the top, as a hand-edited store leaves it
      {TOP, TOP, TOP},              // the largest amount onto the largest value
      {TOP, -1, TOP - 1},           // taking away below the top is exact
      {0, -1, -1},                  // a key lost from none (a stored negative is kept as it is)
      {BOTTOM + 1, -1, BOTTOM},     // lands exactly on the bottom
      {BOTTOM, -3, BOTTOM},         // a negative content amount past the bottom
      {BOTTOM, TOP, -1},            // the two ends cancel
  };
  for (const auto& c : cases)
    EXPECT_EQ(StaticUtilities::SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}

class GraphicAlphaTest : public engine::testing::EngineFixture {
 protected:
  GraphicAlphaTest() {
    LoadNow("Ui");
    auto canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    image = engine::RectTransform::Create("Image", &canvas->GetTransform())->GetGameObject().AddComponent<engine::Image>();
    image->SetColor(COLOUR);
    host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
  }

  static constexpr glm::vec4 COLOUR{0.2f, 0.4f, 0.6f, 0.8f};
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Behaviour> host;
};

TEST_F(GraphicAlphaTest, AlphaHelpersChangeOnlyTheAlpha) {
  struct Case {
    const char* what;
    std::function<void(engine::Graphic&)> apply;
    float alpha;
  } cases[] = {
      {"SetAlpha", [](engine::Graphic& g) { StaticUtilities::SetAlpha(g, 0.25f); }, 0.25f},
      {"MakeInvisible", [](engine::Graphic& g) { StaticUtilities::MakeInvisible(g); }, 0.0f},
      {"MakeVisible", [](engine::Graphic& g) { StaticUtilities::MakeVisible(g); }, 1.0f},
      {"SetVisibility on", [](engine::Graphic& g) { StaticUtilities::SetVisibility(g, true); }, 1.0f},
      {"SetVisibility off", [](engine::Graphic& g) { StaticUtilities::SetVisibility(g, false); }, 0.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    image->SetColor(COLOUR);
    c.apply(*image);
    EXPECT_EQ(image->Color(), glm::vec4(0.2f, 0.4f, 0.6f, c.alpha));
  }
}

TEST_F(GraphicAlphaTest, ImageFadeRunsFromStartToEndAlphaAndEndsWithTheFade) {
  Step(1, 0.125);
  auto fade = host->StartRoutine(StaticUtilities::ImageFade(image, 0.5f, 1.0f, 0.0f));
  std::vector<float> alphas{image->Color()[3]};
  for (int i = 0; i < 5; ++i) {
    Step(1, 0.125);
    alphas.push_back(image->Color()[3]);
  }
  // The first step runs as the fade starts, with the time of the frame it starts in.
  EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(glm::vec3(image->Color()), glm::vec3(COLOUR));
  EXPECT_FALSE(fade.IsRunning());
}

}  // namespace
}  // namespace game
