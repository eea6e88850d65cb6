// The car's one-shot triggers: the level end and the trigger that reveals an object.
#include "engine/physics/BoxCollider.h"
#include "game/level/LevelFixture.h"
#include "game/objects/TriggerUnit.h"

namespace game {
namespace {

using testing::LevelFixture;

// Sets trigger volumes across the road and checks what the car's entry does, either by driving
// into them or by passing colliders to OnTriggerEnter. MakeTrigger also makes the target and keeps
// it in the fixture, where the reveal test reads it. A trigger that has fired switches its own
// object off, and that is how the tests tell a used one from a waiting one.
class TriggerUnitTest : public LevelFixture {
 protected:
  // A trigger volume across the road at `z`, its fields set before it is enabled.
  TriggerUnit& MakeTrigger(TriggerType type, float z, bool disableTargetAtStart = true) {
    auto object = engine::GameObject::Create("Trigger");
    object->GetTransform().SetPosition({0.0f, 1.0f, z});
    // The target is hidden as the trigger is enabled, so Target and DisableTargetAtStart must be
    // in place before the object is switched on.
    object->SetActive(false);
    auto volume = object->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({8.0f, 2.0f, 1.0f});
    auto trigger = object->AddComponent<TriggerUnit>();
    trigger->Type = type;
    trigger->DisableTargetAtStart = disableTargetAtStart;
    // A new target for each trigger, so that one revealed earlier cannot pass for the next.
    target = engine::GameObject::Create("Target");
    trigger->Target = target;
    object->SetActive(true);
    return *trigger;
  }
  engine::Collider& CarCollider() { return *Car().GetGameObject().GetComponent<engine::BoxCollider>(); }

  engine::Ref<engine::GameObject> target;
};

TEST_F(TriggerUnitTest, DrivingIntoTheLevelEndCompletesTheLevelOnce) {
  LoadAndPlace();
  TriggerUnit& trigger = MakeTrigger(TriggerType::LevelEnd, 12.0f);
  Play();
  for (int i = 0; i < 600 && !Gameplay().IsFinish; ++i) Hold(1);
  EXPECT_TRUE(Gameplay().IsFinish);
  EXPECT_FALSE(trigger.GetGameObject().ActiveSelf());
  EXPECT_EQ(Player().CurrentLevel, 1);
  EXPECT_EQ(engine::Log::CountContaining("Level End"), 1);
}

TEST_F(TriggerUnitTest, OnlyTheCarFiresATrigger) {
  LoadAndPlace();
  TriggerUnit& trigger = MakeTrigger(TriggerType::LevelEnd, 150.0f);
  engine::Collider* others[] = {
      &*TheTrailer().GetGameObject().GetComponent<engine::BoxCollider>(),
      &*TheTrailer().Cargo[0]->GetGameObject().GetComponent<engine::BoxCollider>(),
      &*Ground().GetComponent<engine::BoxCollider>(),
  };
  // These run before the car's entry, which would use up the trigger and finish the level.
  for (engine::Collider* other : others) trigger.OnTriggerEnter(*other);
  EXPECT_TRUE(trigger.GetGameObject().ActiveSelf());
  EXPECT_FALSE(Gameplay().IsFinish);
  trigger.OnTriggerEnter(CarCollider());
  EXPECT_TRUE(Gameplay().IsFinish);
}

TEST_F(TriggerUnitTest, AnEnableTargetTriggerRevealsItsTarget) {
  struct Row {
    bool disableAtStart;
    bool shownBeforeTheCar;
  } rows[] = {{true, false}, {false, true}};
  // An EnableTarget trigger does not finish the level, so one loaded level serves both rows. In
  // the second row the target is visible from the start, and the car's entry leaves it so but
  // still uses up the trigger.
  LoadAndPlace();
  for (const Row& row : rows) {
    TriggerUnit& trigger = MakeTrigger(TriggerType::EnableTarget, 150.0f, row.disableAtStart);
    EXPECT_EQ(target->ActiveSelf(), row.shownBeforeTheCar);
    trigger.OnTriggerEnter(CarCollider());
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_FALSE(trigger.GetGameObject().ActiveSelf());
    EXPECT_FALSE(Gameplay().IsFinish);
  }
}

}  // namespace
}  // namespace game
