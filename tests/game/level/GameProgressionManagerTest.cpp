// The pattern choice: the player's level modulo the number of patterns, shown one at a time.
#include "engine/core/EngineFixture.h"
#include "game/core/Progress.h"
#include "game/level/GameProgressionManager.h"
#include "game/level/PatternData.h"

namespace game {
namespace {

class GameProgressionManagerTest : public engine::testing::EngineFixture {
 protected:
  // Builds a progression over `count` patterns with times 10, 20, ... on enabling it.
  GameProgressionManager& Build(int count) {
    auto object = engine::GameObject::Create("Progression");
    object->SetActive(false);
    auto manager = object->AddComponent<GameProgressionManager>();
    for (int i = 0; i < count; ++i) {
      auto pattern = engine::GameObject::Create("Pattern" + std::to_string(i))->AddComponent<PatternData>();
      patterns.push_back(pattern);
      manager->Patterns.Add(pattern);
      manager->Time.Add(10 * (i + 1));
    }
    object->SetActive(true);
    return *manager;
  }
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (auto& pattern : patterns) shown.push_back(pattern->GetGameObject().ActiveSelf());
    return shown;
  }

  std::vector<engine::Ref<PatternData>> patterns;
};

TEST_F(GameProgressionManagerTest, TheLevelSelectsItsPatternCyclically) {
  struct Row {
    int patterns;
    int level;
    int expected;
  } rows[] = {
      {5, 7, 2},   // past the last pattern the first comes again
      {5, 0, 0},   // a new player
      {5, 4, 4},   // the last pattern
      {1, 13, 0},  // one pattern plays every level
      {5, -3, 2},  // a corrupt negative level still names a pattern
  };
  for (const Row& row : rows) {
    Progress::game().CurrentLevel = row.level;
    patterns.clear();
    GameProgressionManager& manager = Build(row.patterns);
    EXPECT_EQ(GameProgressionManager::CurrentPattern, row.expected) << row.level;
    std::vector<bool> expected(row.patterns, false);
    expected[row.expected] = true;
    EXPECT_EQ(Shown(), expected) << row.level;
    EXPECT_EQ(manager.CurrentPatternData(), patterns[row.expected]);
    EXPECT_EQ(manager.LevelTime(), 10 * (row.expected + 1));
    engine::Destroy(manager.GetGameObject());
  }
}

TEST_F(GameProgressionManagerTest, TheNextLevelIsChosenAtOnceButShownOnlyOnTheNextLoad) {
  Progress::game().CurrentLevel = 4;
  GameProgressionManager& manager = Build(5);
  Progress::game().CurrentLevel = 5;
  manager.SetNextLevel();
  EXPECT_EQ(GameProgressionManager::CurrentPattern, 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(GameProgressionManagerTest, WithoutPatternsTheNextLevelIsPatternZeroAndShowingOneFails) {
  GameProgressionManager& manager = Build(0);
  EXPECT_TRUE(engine::Log::Contains("index 0 is outside a list of 0"));
  GameProgressionManager::CurrentPattern = 3;
  manager.SetNextLevel();
  EXPECT_EQ(GameProgressionManager::CurrentPattern, 0);
}

TEST_F(GameProgressionManagerTest, APatternWithoutATimeFailsToAnswerItsTime) {
  GameProgressionManager& manager = Build(2);
  manager.Time.RemoveAt(1);
  GameProgressionManager::CurrentPattern = 1;
  EXPECT_THROW(manager.LevelTime(), engine::IndexError);
}

}  // namespace
}  // namespace game
