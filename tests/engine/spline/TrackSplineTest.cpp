// The track spline: evaluation and projection on a straight line (exact percents) and on
// curves (nearest point, even percent), its control points and its degenerate forms.
#include <cmath>
#include <vector>

#include "../core/EngineFixture.h"
#include "engine/core/List.h"
#include "engine/spline/TrackSpline.h"

namespace engine::testing {
namespace {

// Checks the track spline against shapes whose answers are known by other means. On a straight
// line of 100 m, percent p lies at z = 100p; a quarter circle has a known arc length and known end
// directions; on a winding road the nearest point is found by trying very many. Tests set the
// control points first, then evaluate, project or travel, and compare positions in metres and
// places in percent from 0 to 1.
std::vector<glm::vec3> QuarterCircle(float radius, int points) {
  std::vector<glm::vec3> out;
  for (int i = 0; i < points; ++i) {
    float a = glm::radians(90.0f * i / (points - 1));
    out.push_back({radius - radius * std::cos(a), 0, radius * std::sin(a)});
  }
  return out;
}

// Gives 21 points 25 m apart along z, swaying up to 12 m sideways and climbing 10 m in all.
std::vector<glm::vec3> Snake() {
  std::vector<glm::vec3> out;
  for (int i = 0; i <= 20; ++i) out.push_back({12.0f * std::sin(i * 0.7f), 0.5f * i, 25.0f * i});
  return out;
}

class TrackSplineTest : public ::testing::Test {
 public:
  // The points are evenly spaced, so percent, distance and z agree without any curve to correct
  // for.
  TrackSpline Line() {
    TrackSpline s;
    s.SetControlPoints({{0, 0, 0}, {0, 0, 25}, {0, 0, 50}, {0, 0, 75}, {0, 0, 100}});
    return s;
  }
};

TEST_F(TrackSplineTest, StraightLineHasExactPercents) {
  TrackSpline s = Line();
  EXPECT_NEAR(s.Length(), 100.0, 1e-4);
  for (double p : {0.0, 0.1, 0.25, 0.37, 0.5, 0.999, 1.0}) {
    glm::vec3 at = s.EvaluatePosition(p);
    EXPECT_NEAR(at.z, 100.0 * p, 1e-3) << p;
    EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    SplineSample sample = s.Evaluate(p);
    EXPECT_DOUBLE_EQ(sample.Percent, p);
    EXPECT_NEAR(glm::distance(sample.Forward, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(sample.Right, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(sample.Up, glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  }
}

TEST_F(TrackSplineTest, ProjectionOnAStraightLine) {
  TrackSpline s = Line();
  struct Case {
    glm::vec3 point;
    double from, to;
    double percent;
  };
  // `from` and `to` limit the search to a part of the spline, and the answer is still a percent of
  // the whole. For the point at z = 10 with the range 0.5 to 1, the nearest allowed place is 0.5,
  // at z = 50.
  const Case cases[] = {
      {{3, 1, 37}, 0.0, 1.0, 0.37},     // beside the line: the foot of the perpendicular
      {{0, 0, -20}, 0.0, 1.0, 0.0},     // before the start: the start
      {{-4, 0, 130}, 0.0, 1.0, 1.0},    // past the end: the end
      {{0, 0, 10}, 0.5, 1.0, 0.5},      // outside the range: its nearer end
      {{0, 0, 90}, 0.2, 0.6, 0.6},      // the other end of a range
      {{1, 0, 45}, 0.6, 0.2, 0.45},     // a reversed range is the same range
  };
  for (const Case& c : cases) {
    SplineSample sample = s.Project(c.point, c.from, c.to);
    EXPECT_NEAR(sample.Percent, c.percent, 1e-6) << c.point.z;
    EXPECT_NEAR(sample.Position.z, 100.0 * c.percent, 1e-3) << c.point.z;
  }
}

TEST_F(TrackSplineTest, CurvePassesThroughItsControlPoints) {
  TrackSpline s;
  s.SetControlPoints(Snake());
  for (int i = 0; i < s.ControlPointCount(); ++i) {
    glm::vec3 p = s.ControlPointPosition(i);
    // A control point lies on the curve, so projecting it must give back the same place to within
    // a millimetre.
    EXPECT_LT(glm::distance(s.Project(p).Position, p), 1e-3f) << i;
  }
  EXPECT_LT(glm::distance(s.EvaluatePosition(0.0), s.ControlPointPosition(0)), 1e-5f);
  EXPECT_LT(glm::distance(s.EvaluatePosition(1.0), s.ControlPointPosition(20)), 1e-3f);
}

TEST_F(TrackSplineTest, ProjectionFindsTheNearestPointOnACurve) {
  TrackSpline s;
  s.SetControlPoints(Snake());
  std::vector<glm::vec3> dense;
  // The road is a little over 500 m long, so 200000 steps lie under 3 mm apart. The best sample is
  // then close enough to the true nearest point for the tolerance of 2 mm below.
  for (int i = 0; i <= 200000; ++i) dense.push_back(s.EvaluatePosition(i / 200000.0));
  const glm::vec3 probes[] = {{5, 2, 40}, {-15, 0, 260}, {30, 8, 333}, {0, -3, 499}, {-40, 0, 120}};
  for (glm::vec3 probe : probes) {
    float best = 1e9f;
    for (glm::vec3 d : dense) best = std::min(best, glm::distance(probe, d));
    SplineSample sample = s.Project(probe);
    EXPECT_NEAR(glm::distance(probe, sample.Position), best, 2e-3f) << probe.z;
    // Position and percent must name the same place, since callers may keep only the percent and
    // evaluate it later.
    EXPECT_LT(glm::distance(sample.Position, s.EvaluatePosition(sample.Percent)), 1e-4f);
  }
}

// Equal steps in percent must cover equal distances, also between control points. The arc is 30 ·
// π / 2, about 47.1 m, so each of the 500 steps is about 9.4 cm; on a piece that short the chord
// hardly differs from the arc.
TEST_F(TrackSplineTest, PercentGrowsEvenlyWithLength) {
  TrackSpline s;
  s.SetControlPoints(QuarterCircle(30.0f, 7));
  EXPECT_NEAR(s.Length(), 30.0 * 3.14159265 / 2.0, 0.1);
  const int steps = 500;
  double expected = s.Length() / steps;
  for (int i = 0; i < steps; ++i) {
    double chord = glm::distance(s.EvaluatePosition(double(i) / steps), s.EvaluatePosition(double(i + 1) / steps));
    ASSERT_NEAR(chord, expected, expected * 0.01) << i;
  }
  // Because percent is a share of the length, the middle half of it is exactly half the road.
  EXPECT_NEAR(s.CalculateLength(0.25, 0.75), s.Length() / 2.0, 1e-9);
}

TEST_F(TrackSplineTest, FrameIsOrthonormalAndFollowsTheTangent) {
  TrackSpline s;
  // Seven points split the quarter into arcs of 15 degrees, so an end chord is 7.5 degrees off the
  // circle's own direction. The cosine of that is about 0.991, just above the 0.99 asked for
  // below.
  s.SetControlPoints(QuarterCircle(30.0f, 7));
  // The ends leave along their last chords.
  EXPECT_GT(s.Evaluate(0.0).Forward.z, 0.99f);
  EXPECT_GT(s.Evaluate(1.0).Forward.x, 0.99f);
  SplineSample mid = s.Evaluate(0.5);
  EXPECT_NEAR(glm::dot(mid.Forward, mid.Right), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(mid.Forward, mid.Up), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(mid.Right), 1.0f, 1e-5f);
  // The rotation must turn the z axis onto the forward direction, the convention by which objects
  // on the spline face along it.
  glm::vec3 forward = mid.Rotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::distance(forward, mid.Forward), 0.0f, 1e-4f);
}

// On 100 m, 10 m are 0.1 of the way. From 0.95 that would reach 1.05, so the result is cut to
// exactly 1, and likewise to 0 at the start.
TEST_F(TrackSplineTest, TravelMovesByMetresAndStopsAtTheEnds) {
  TrackSpline s = Line();
  EXPECT_NEAR(s.Travel(0.5, 10.0), 0.6, 1e-9);
  EXPECT_NEAR(s.Travel(0.5, -10.0), 0.4, 1e-9);
  EXPECT_EQ(s.Travel(0.95, 10.0), 1.0);
  EXPECT_EQ(s.Travel(0.05, -10.0), 0.0);
}

TEST_F(TrackSplineTest, ControlPoints) {
  TrackSpline s;
  s.SetControlPoints({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {5, 0, 20}});
  // The repeated first point is dropped, so four given points leave three and the last one moves
  // to index 2.
  EXPECT_EQ(s.ControlPointCount(), 3);
  EXPECT_EQ(s.ControlPointPosition(2), glm::vec3(5, 0, 20));
  EXPECT_THROW(s.ControlPointPosition(3), IndexError);
  EXPECT_THROW(s.ControlPointPosition(-1), IndexError);
}

TEST_F(TrackSplineTest, DegenerateSplinesAnswerWithoutFailing) {
  TrackSpline empty;
  EXPECT_EQ(empty.Length(), 0.0);
  EXPECT_EQ(empty.EvaluatePosition(0.5), glm::vec3(0.0f));
  EXPECT_EQ(empty.Project({1, 2, 3}).Percent, 0.0);
  TrackSpline single;
  single.SetControlPoints({{4, 0, 4}});
  EXPECT_EQ(single.Project({0, 0, 0}).Position, glm::vec3(4, 0, 4));
  // A single point has no length, so metres cannot be turned into a share of it and the percent
  // comes back unchanged.
  EXPECT_EQ(single.Travel(0.3, 5.0), 0.3);
  TrackSpline line = Line();
  // Not a number is treated as the start, which is the origin on this line. Percents beyond the
  // range, such as 7, are held at the end.
  EXPECT_EQ(line.EvaluatePosition(std::nan("")), glm::vec3(0.0f));
  EXPECT_NEAR(line.EvaluatePosition(7.0).z, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
