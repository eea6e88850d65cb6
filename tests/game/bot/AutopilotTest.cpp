// The autopilot playing a small level as a player would: from the menu, past a block that
// rises out of the road, to the level end, and on to the next attempt from the completed
// panel after its pause.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bot/Autopilot.h"
#include "game/level/LevelFixture.h"
#include "game/objects/AnimatedObstacleUnit.h"
#include "game/objects/ObstacleAnimation.h"
#include "game/objects/TriggerUnit.h"
#include "game/ui/UIPanelLevelCompleted.h"

namespace game {
namespace {

class AutopilotTest : public testing::LevelFixture {
 protected:
  // A wall across the road at `along` that rises out of it and sinks back every `period`.
  static void MakeRisingWall(float along, float period) {
    auto root = engine::GameObject::Create("Wall");
    root->SetLayer(OBSTACLE_LAYER);
    root->GetTransform().SetPosition({0.0f, -1.6f, along});
    root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto animation = root->AddComponent<ObstacleAnimation>();
    animation->Movement = ObstacleAnimation::Motion::Rise;
    animation->Amplitude = 1.6f;
    animation->Period = period;
    root->AddComponent<AnimatedObstacleUnit>()->Animation = animation;
    root->AddComponent<ObstacleUnit>();
    auto block = MakeBlock("Model", {0.0f, -1.6f, along}, {8.0f, 1.5f, 0.6f});
    block->GetTransform().SetParent(&root->GetTransform());
    block->GetComponent<engine::BoxCollider>()->SetCenter({0.0f, 0.75f, 0.0f});
  }

  static void MakeLevelEnd(float along) {
    auto end = engine::GameObject::Create("LevelEnd");
    end->GetTransform().SetPosition({0.0f, 0.0f, along});
    auto box = end->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({12.0f, 6.0f, 3.0f});
    box->SetCenter({0.0f, 3.0f, 0.0f});
    end->AddComponent<TriggerUnit>()->Type = TriggerType::LevelEnd;
  }

  // Frames as the runner plays them: the autopilot sets the pointer, then the frame runs.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      autopilot.Step(input);
      nextInput = input.NextFrame();
      Step();
    }
  }
  void PlayUntilFinish(int limit) {
    for (int i = 0; i < limit && !Gameplay().IsFinish; ++i) Play(1);
  }

  Autopilot autopilot;
  engine::ScriptedInput input;
};

TEST_F(AutopilotTest, DrivesFromTheMenuPastARisingWallToTheEnd) {
  LoadAndPlace();
  MakeRisingWall(90.0f, 4.0f);
  MakeLevelEnd(180.0f);
  ASSERT_TRUE(Hud().RootMenu->ActiveSelf());
  PlayUntilFinish(60 * 60);
  EXPECT_TRUE(Gameplay().IsFinish);
  EXPECT_EQ(engine::Log::CountContaining("Level Death"), 0);
  EXPECT_EQ(engine::Log::CountContaining("Autopilot clicks Canvas/RootMenu/ButtonPlay"), 1);
  EXPECT_GT(Gameplay().LevelTimer, 0.0f);
  EXPECT_GE(TheTrailer().Cargo.Count(), 1);
}

TEST_F(AutopilotTest, TakesNextAfterTwoSecondsOnTheCompletedPanel) {
  LoadAndPlace();
  MakeLevelEnd(40.0f);
  PlayUntilFinish(60 * 30);
  ASSERT_TRUE(Gameplay().IsFinish);
  Play(1);
  ASSERT_TRUE(Hud().PanelLevelCompleted->GetGameObject().ActiveSelf());
  Play(100);
  EXPECT_EQ(engine::Log::CountContaining("ButtonNext"), 0) << "still reading the panel";
  Play(40);
  EXPECT_EQ(engine::Log::CountContaining("Autopilot clicks Canvas/PanelLevelCompleted/Window/ButtonNext"), 1);
}

}  // namespace
}  // namespace game
