// The animated obstacles' motions over game time, and their freeze.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineFixture.h"
#include "game/objects/ObstacleAnimation.h"

namespace game {
namespace {

using Motion = ObstacleAnimation::Motion;

// Places an obstacle at {1, 2, 3} with a period of four seconds and compares its pose with the
// expected one at chosen moments. Make loads the level anew, so a test can call it once per row,
// and Seconds advances game time in frames of 0.25 s.
class ObstacleAnimationTest : public engine::testing::EngineFixture {
 protected:
  ObstacleAnimation& Make(Motion motion, float amplitude) {
    LoadNow("Empty");
    auto object = engine::GameObject::Create("Obstacle");
    object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // Inactive until the fields are set, so that the component is first enabled with its final
    // motion, amplitude and period.
    object->SetActive(false);
    auto animation = object->AddComponent<ObstacleAnimation>();
    animation->Movement = motion;
    animation->Amplitude = amplitude;
    animation->Period = 4.0f;
    object->SetActive(true);
    return *animation;
  }
  // Steps whole seconds of game time in quarters.
  void Seconds(int seconds) { Step(seconds * 4, 0.25); }
};

// With an amplitude of 2, Slide is at x = 1 + 2 = 3 after a quarter of the period and back at 1
// after half. Rise has gained 1 by the quarter and the full 2 by the half, y = 4.
TEST_F(ObstacleAnimationTest, EachMotionGoesOutAndBackOverOnePeriod) {
  struct Row {
    Motion motion;
    glm::vec3 atQuarter;  // one second in
    glm::vec3 atHalf;     // two seconds in
  } rows[] = {
      {Motion::Slide, {3.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},  // sideways and back through the middle
      {Motion::Rise, {1.0f, 3.0f, 3.0f}, {1.0f, 4.0f, 3.0f}},   // up from where it stood, highest half way
  };
  for (const Row& row : rows) {
    ObstacleAnimation& animation = Make(row.motion, 2.0f);
    engine::Transform& transform = animation.GetTransform();
    Seconds(1);
    EXPECT_LT(glm::length(transform.Position() - row.atQuarter), 1e-4f);
    Seconds(1);
    EXPECT_LT(glm::length(transform.Position() - row.atHalf), 1e-4f);
    Seconds(2);
    EXPECT_LT(glm::length(transform.Position() - glm::vec3(1.0f, 2.0f, 3.0f)), 1e-4f);
  }
}

TEST_F(ObstacleAnimationTest, ASwingTurnsAboutTheForwardAxis) {
  ObstacleAnimation& animation = Make(Motion::Swing, 30.0f);
  Seconds(1);
  glm::quat expected = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
  // A quaternion and its negative are the same rotation, hence the absolute value. The limit
  // allows about half a degree of difference.
  EXPECT_GT(std::abs(glm::dot(animation.GetTransform().Rotation(), expected)), 0.99999f);
}

TEST_F(ObstacleAnimationTest, StoppedOrPausedTheObstacleHoldsItsPose) {
  ObstacleAnimation& animation = Make(Motion::Slide, 2.0f);
  Step(3, 0.25);
  glm::vec3 held = animation.GetTransform().Position();
  engine::Time::SetTimeScale(0.0f);
  Seconds(1);
  EXPECT_EQ(animation.GetTransform().Position(), held);
  // Time runs again before the second check, so it is Stop that holds the pose there, not the
  // pause.
  engine::Time::SetTimeScale(1.0f);
  animation.Stop();
  Seconds(1);
  EXPECT_EQ(animation.GetTransform().Position(), held);
}

}  // namespace
}  // namespace game
