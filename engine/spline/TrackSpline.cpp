/*
 * Turns control points into a curve that can be addressed by distance. Rebuild walks the curve
 * into a table of distance, parameter and position, and groups the table into chunks with bounding
 * spheres. A percent becomes a distance, ParameterAt turns that into a curve parameter, and
 * SampleAt evaluates the curve there; Project finds its distance by searching the chunks instead.
 * Public queries that need the table call Refresh first, while the private helpers rely on that
 * having been done.
 */
#include "engine/spline/TrackSpline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/List.h"

namespace engine {

namespace {

// Metres between entries of the arc-length table: fine enough that the chords stay within a
// millimetre of curves down to a 10 m radius.
constexpr double TABLE_SPACING = 0.25;
constexpr int MIN_SAMPLES_PER_SEGMENT = 4;
constexpr int MAX_SAMPLES_PER_SEGMENT = 4096;
// Chords per chunk: about 8 m of road at the usual spacing.
constexpr int CHUNK_ENTRIES = 32;

// Hermite form of one centripetal Catmull-Rom segment from p1 to p2.
struct Segment {
  glm::dvec3 a, b, c, d;  // p(s) = a + b s + c s^2 + d s^3, s in 0..1
};

// Knots are spaced by the square root of the chord, which makes the curve centripetal. The
// tangents m1 and m2 are scaled by d12 so that they fit s running over 0..1. The floor in knot
// keeps coincident points from dividing by zero.
Segment MakeSegment(glm::dvec3 p0, glm::dvec3 p1, glm::dvec3 p2, glm::dvec3 p3) {
  auto knot = [](glm::dvec3 x, glm::dvec3 y) { return std::max(std::sqrt(glm::length(y - x)), 1e-9); };
  double d01 = knot(p0, p1), d12 = knot(p1, p2), d23 = knot(p2, p3);
  glm::dvec3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
  glm::dvec3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
  return {p1, m1, -3.0 * p1 - 2.0 * m1 + 3.0 * p2 - m2, 2.0 * p1 + m1 - 2.0 * p2 + m2};
}

// The end segments lack a neighbour, so one is mirrored through the end point: points at 0 and 10
// get a p0 at -10. The caller keeps i + 1 within the points.
Segment SegmentOf(const std::vector<glm::vec3>& points, int i) {
  int n = static_cast<int>(points.size());
  auto at = [&](int k) { return glm::dvec3(points[static_cast<size_t>(k)]); };
  glm::dvec3 p1 = at(i), p2 = at(i + 1);
  glm::dvec3 p0 = i > 0 ? at(i - 1) : 2.0 * p1 - p2;
  glm::dvec3 p3 = i + 2 < n ? at(i + 2) : 2.0 * p2 - p1;
  return MakeSegment(p0, p1, p2, p3);
}

// The segment parameter t lies on, and how far along it (0..1).
std::pair<int, double> Locate(double t, int segments) {
  // The end of the curve belongs to the last segment: with 3 segments, t = 3.0 gives segment 2 at
  // s = 1.
  int i = std::clamp(static_cast<int>(std::floor(t)), 0, segments - 1);
  return {i, std::clamp(t - i, 0.0, 1.0)};
}

glm::vec3 PointOn(const Segment& g, double s) { return glm::vec3(g.a + s * (g.b + s * (g.c + s * g.d))); }

// Unit tangent of segment `i` at `s`; along its chord where the curve stands still.
glm::vec3 TangentOn(const Segment& g, double s, const std::vector<glm::vec3>& points, int i) {
  glm::dvec3 d = g.b + s * (2.0 * g.c + 3.0 * s * g.d);
  // The chord cannot be zero, because SetControlPoints drops consecutive duplicates.
  if (glm::dot(d, d) < 1e-18) d = glm::dvec3(points[static_cast<size_t>(i) + 1] - points[static_cast<size_t>(i)]);
  return glm::normalize(glm::vec3(d));
}

double ClampPercent(double percent) {
  // std::clamp would let a NaN through.
  if (std::isnan(percent)) return 0.0;
  return std::clamp(percent, 0.0, 1.0);
}

}  // namespace

void TrackSpline::SetControlPoints(std::vector<glm::vec3> worldPoints) {
  points.clear();
  for (glm::vec3 p : worldPoints)
    if (points.empty() || glm::distance(points.back(), p) > 1e-5f) points.push_back(p);
  stale = true;
}

// Const queries rebuild the mutable table here, so they must not run on several threads at once.
void TrackSpline::Refresh() const {
  if (!stale) return;
  stale = false;
  Rebuild();
}

double TrackSpline::Length() const {
  Refresh();
  return length;
}

glm::vec3 TrackSpline::ControlPointPosition(int index) const {
  if (index < 0 || index >= ControlPointCount())
    throw IndexError("control point " + std::to_string(index) + " of a spline with " +
                     std::to_string(ControlPointCount()));
  return points[static_cast<size_t>(index)];
}

// Uses only helpers that do not call Refresh, and leaves the table empty without points. A single
// point gives one entry, no chunks and length 0.
void TrackSpline::Rebuild() const {
  table.clear();
  chunks.clear();
  length = 0.0;
  if (points.empty()) return;
  table.push_back({0.0, 0.0, points.front()});
  for (int i = 0; i + 1 < ControlPointCount(); ++i) {
    double chord = glm::distance(points[static_cast<size_t>(i)], points[static_cast<size_t>(i) + 1]);
    // A 10 m chord gets 40 samples and a 0.5 m chord the minimum of 4; beyond 1024 m the maximum
    // widens the spacing.
    int samples = std::clamp(static_cast<int>(std::ceil(chord / TABLE_SPACING)), MIN_SAMPLES_PER_SEGMENT,
                             MAX_SAMPLES_PER_SEGMENT);
    for (int k = 1; k <= samples; ++k) {
      double t = i + static_cast<double>(k) / samples;
      glm::vec3 p = CurvePoint(t);
      length += glm::distance(table.back().position, p);
      table.push_back({length, t, p});
    }
  }
  int last = static_cast<int>(table.size()) - 1;
  // Neighbouring chunks share their border entry (0..32, 32..64), so that the chord between them
  // is not lost.
  for (int first = 0; first < last; first += CHUNK_ENTRIES) {
    Chunk chunk{first, std::min(first + CHUNK_ENTRIES, last), glm::vec3(0.0f), 0.0f};
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int k = chunk.first; k <= chunk.last; ++k) {
      lo = glm::min(lo, table[static_cast<size_t>(k)].position);
      hi = glm::max(hi, table[static_cast<size_t>(k)].position);
    }
    chunk.centre = (lo + hi) * 0.5f;
    // The sphere holds the chunk's entries and hence the chords between them, which Project's
    // early stop depends on.
    for (int k = chunk.first; k <= chunk.last; ++k)
      chunk.radius = std::max(chunk.radius, glm::distance(chunk.centre, table[static_cast<size_t>(k)].position));
    chunks.push_back(chunk);
  }
}

glm::vec3 TrackSpline::CurvePoint(double t) const {
  if (points.size() < 2) return points.empty() ? glm::vec3(0.0f) : points.front();
  auto [i, s] = Locate(t, ControlPointCount() - 1);
  return PointOn(SegmentOf(points, i), s);
}

glm::vec3 TrackSpline::CurveTangent(double t) const {
  if (points.size() < 2) return glm::vec3(0, 0, 1);
  auto [i, s] = Locate(t, ControlPointCount() - 1);
  return TangentOn(SegmentOf(points, i), s, points, i);
}

double TrackSpline::DistanceAt(double percent) const { return ClampPercent(percent) * length; }

// Finds the first entry at or beyond the distance and interpolates from the one before. Between
// entries at 2.0 m (t 0.20) and 2.25 m (t 0.225), a distance of 2.1 m gives f = 0.4 and t = 0.21.
double TrackSpline::ParameterAt(double distance) const {
  if (table.size() < 2) return 0.0;
  auto it = std::lower_bound(table.begin(), table.end(), distance,
                             [](const TableEntry& e, double d) { return e.distance < d; });
  if (it == table.begin()) return table.front().t;
  if (it == table.end()) return table.back().t;
  const TableEntry& hi = *it;
  const TableEntry& lo = *(it - 1);
  double span = hi.distance - lo.distance;
  double f = span > 0.0 ? (distance - lo.distance) / span : 0.0;
  return lo.t + (hi.t - lo.t) * f;
}

double TrackSpline::CalculateLength(double from, double to) const {
  Refresh();
  return DistanceAt(to) - DistanceAt(from);
}

glm::vec3 TrackSpline::EvaluatePosition(double percent) const {
  Refresh();
  return CurvePoint(ParameterAt(DistanceAt(percent)));
}

SplineSample TrackSpline::SampleAt(double t, double percent) const {
  SplineSample sample;
  sample.Percent = percent;
  if (points.size() < 2) {
    sample.Position = CurvePoint(t);
    sample.Forward = CurveTangent(t);
  } else {
    // One segment serves the point and the tangent: making it is most of a sample's cost.
    auto [i, s] = Locate(t, ControlPointCount() - 1);
    Segment g = SegmentOf(points, i);
    sample.Position = PointOn(g, s);
    sample.Forward = TangentOn(g, s, points, i);
  }
  glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), sample.Forward);
  // On a vertical stretch world up gives no sideways direction. The substitute axis makes Up point
  // along -z there, whether the road climbs or drops.
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, -1), sample.Forward);
  sample.Right = glm::normalize(right);
  sample.Up = glm::normalize(glm::cross(sample.Forward, sample.Right));
  return sample;
}

SplineSample TrackSpline::Evaluate(double percent) const {
  Refresh();
  double p = ClampPercent(percent);
  return SampleAt(ParameterAt(p * length), p);
}

// Searches the table's chords for the nearest distance along the road, then evaluates the curve
// itself there, so the result lies on the curve and not on a chord. The range may be given in
// either order.
SplineSample TrackSpline::Project(glm::vec3 worldPoint, double from, double to) const {
  Refresh();
  double lo = DistanceAt(std::min(from, to)), hi = DistanceAt(std::max(from, to));
  if (table.size() < 2 || length <= 0.0) return Evaluate(0.0);
  // Chunks nearest first, so that the first ones searched bound the rest.
  auto& order = nearest;
  order.clear();
  // Chunks lie in road order: those that overlap the range are found by halving, so a short
  // range costs little however long the road.
  auto first = std::lower_bound(chunks.begin(), chunks.end(), lo, [this](const Chunk& chunk, double distance) {
    return table[static_cast<size_t>(chunk.last)].distance < distance;
  });
  for (auto chunk = first; chunk != chunks.end() && table[static_cast<size_t>(chunk->first)].distance <= hi; ++chunk) {
    // No point of the chunk can be nearer than this; it is 0 inside the sphere.
    double gap = std::max(0.0, double(glm::distance(worldPoint, chunk->centre)) - chunk->radius);
    order.emplace_back(gap * gap, &*chunk);
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  double bestSq = std::numeric_limits<double>::max();
  double bestDistance = lo;
  for (const auto& [gapSq, chunk] : order) {
    // The chunks are sorted by gap, so none of the rest can do better.
    if (gapSq >= bestSq) break;
    for (int k = chunk->first; k < chunk->last; ++k) {
      const TableEntry& a = table[static_cast<size_t>(k)];
      const TableEntry& b = table[static_cast<size_t>(k) + 1];
      double span = b.distance - a.distance;
      // Skips chords outside the range, and those without length, which would divide by zero
      // below.
      if (b.distance < lo || a.distance > hi || span <= 0.0) continue;
      // Keeps s within the range on a chord that crosses its edge: with lo = 10.1, a chord from
      // 10.0 to 10.25 starts at s = 0.4.
      double sMin = std::max(0.0, (lo - a.distance) / span), sMax = std::min(1.0, (hi - a.distance) / span);
      glm::dvec3 ab = glm::dvec3(b.position - a.position);
      glm::dvec3 ap = glm::dvec3(worldPoint - a.position);
      double s = std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), sMin, sMax);
      glm::dvec3 off = ap - ab * s;
      double sq = glm::dot(off, off);
      if (sq < bestSq) {
        bestSq = sq;
        bestDistance = a.distance + span * s;
      }
    }
  }
  double percent = std::clamp(bestDistance / length, 0.0, 1.0);
  return SampleAt(ParameterAt(bestDistance), percent);
}

// Moves in metres and converts back: on a 200 m road, 50 m on from 0.5 gives 0.75. Without length
// the percent stays as it is, apart from clamping.
double TrackSpline::Travel(double percent, double metres) const {
  Refresh();
  if (length <= 0.0) return ClampPercent(percent);
  return std::clamp((DistanceAt(percent) + metres) / length, 0.0, 1.0);
}

}  // namespace engine
