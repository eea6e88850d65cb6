// The spline follower: distance per second of game time, the ends, the time scale, and the
// pose it gives its object.
#include "../core/EngineFixture.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"

namespace engine::testing {
namespace {

// Lets an object follow a straight road of 100 m along z, where a percent of 0.25 is simply z =
// 25. The fixture leaves the follower without a spline, so a test can set its start or offset
// first and then call `SetSpline`, which places the object at once. After that `Step` runs frames,
// 60 of them to a second of game time at scale 1, and the test reads the pose or the percent.
class SplineFollowerTest : public EngineFixture {
 public:
  SplineFollowerTest() {
    LoadNow("Road");
    road = GameObject::Create("Road")->AddComponent<TrackSpline>();
    road->SetControlPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    key = GameObject::Create("Key");
    follower = key->AddComponent<SplineFollower>();
  }
  float Z() const { return key->GetTransform().Position().z; }

  Ref<TrackSpline> road;
  Ref<GameObject> key;
  Ref<SplineFollower> follower;
};

// No frame is stepped: the object must already stand in place when `SetSpline` returns.
TEST_F(SplineFollowerTest, GivenASplineItStandsAtItsStartPercent) {
  follower->SetStartPercent(0.25);
  follower->SetSpline(road);
  EXPECT_NEAR(Z(), 25.0f, 1e-3f);
  EXPECT_DOUBLE_EQ(follower->Percent(), 0.25);
}

TEST_F(SplineFollowerTest, CoversItsSpeedInMetresPerSecondOfGameTime) {
  follower->SetSpline(road);
  follower->SetSpeed(15.0f);
  Step(60);
  EXPECT_NEAR(Z(), 15.0f, 0.01f);
  Time::SetTimeScale(0.5f);
  // Another 60 frames at half scale are 0.5 s of game time, so 7.5 m are added to the first 15.
  Step(60);
  EXPECT_NEAR(Z(), 22.5f, 0.01f);
}

TEST_F(SplineFollowerTest, DoesNotMoveAtTimeScaleZero) {
  follower->SetSpline(road);
  follower->SetSpeed(15.0f);
  Time::SetTimeScale(0.0f);
  Step(120);
  EXPECT_EQ(Z(), 0.0f);
}

TEST_F(SplineFollowerTest, StopsAtEitherEnd) {
  follower->SetSpline(road);
  follower->SetSpeed(50.0f);
  // Five seconds at 50 m/s would be 250 m, far past the end, so the percent must stop at exactly
  // 1. The way back shows that the follower does not stick there.
  Step(300);
  EXPECT_EQ(follower->Percent(), 1.0);
  EXPECT_NEAR(Z(), 100.0f, 1e-3f);
  follower->SetSpeed(-50.0f);
  Step(300);
  EXPECT_EQ(follower->Percent(), 0.0);
  EXPECT_NEAR(Z(), 0.0f, 1e-3f);
}

TEST_F(SplineFollowerTest, DisabledItStaysPut) {
  follower->SetSpline(road);
  follower->SetSpeed(15.0f);
  follower->SetEnabled(false);
  Step(60);
  EXPECT_EQ(Z(), 0.0f);
}

TEST_F(SplineFollowerTest, FacesAlongTheSplineWithItsOffset) {
  // A bent road, so that its right and forward directions differ from the world axes and a mix-up
  // would show.
  road->SetControlPoints({{0, 0, 0}, {0, 0, 20}, {20, 0, 40}, {40, 0, 40}});
  follower->SetOffset({1.5f, 0.5f});
  follower->SetSpline(road);
  follower->SetPercent(0.6);
  SplineSample sample = road->Evaluate(0.6);
  Transform& t = key->GetTransform();
  EXPECT_LT(glm::distance(t.Forward(), sample.Forward), 1e-4f);
  // The offset is measured in the spline's own frame: x along its right, y along its up.
  EXPECT_LT(glm::distance(t.Position(), sample.Position + sample.Right * 1.5f + sample.Up * 0.5f), 1e-4f);
}

TEST_F(SplineFollowerTest, WithoutASplineNothingHappens) {
  follower->SetSpeed(10.0f);
  key->GetTransform().SetPosition({3, 3, 3});
  Step(30);
  EXPECT_EQ(key->GetTransform().Position(), glm::vec3(3, 3, 3));
}

}  // namespace
}  // namespace engine::testing
