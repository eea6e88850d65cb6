// A smooth curve through control points in world space (a centripetal Catmull-Rom curve, so
// it neither overshoots nor loops on uneven spacing). Percent runs from 0 at the first
// control point to 1 at the last, evenly with arc length.
//
// Design note: the curve is sampled once into an arc-length table when it is first asked
// about after its points change (a road that is never shown is never sampled);
// evaluation interpolates the curve parameter from that table and evaluates the curve itself,
// and projection searches the table's chords in chunks with bounding spheres, since the car
// projects onto the whole road on every physics step.
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/spline/SplineSample.h"

namespace engine {

class TrackSpline : public Component {
 public:
  TrackSpline() = default;

  // At least two points make a curve; consecutive duplicates are dropped.
  void SetControlPoints(std::vector<glm::vec3> worldPoints);
  int ControlPointCount() const { return static_cast<int>(points.size()); }
  // Checked: a bad index raises an error.
  glm::vec3 ControlPointPosition(int index) const;
  const std::vector<glm::vec3>& ControlPoints() const { return points; }

  // Metres along the curve from start to end.
  double Length() const;
  // Metres along the curve between two percents (negative when `to` is before `from`).
  double CalculateLength(double from, double to) const;

  // Percent is clamped to 0..1. Without control points these return the origin.
  glm::vec3 EvaluatePosition(double percent) const;
  SplineSample Evaluate(double percent) const;
  // The nearest sample of the curve to `worldPoint` with percent within [from, to].
  SplineSample Project(glm::vec3 worldPoint, double from = 0.0, double to = 1.0) const;
  // The percent reached after moving `metres` along the curve from `percent` (negative
  // moves backwards), clamped to 0..1.
  double Travel(double percent, double metres) const;

 private:
  struct TableEntry {
    double distance;  // arc length from the start, metres
    double t;         // curve parameter: segment index plus fraction
    glm::vec3 position;
  };
  struct Chunk {
    int first, last;  // table entries, inclusive
    glm::vec3 centre;
    float radius;
  };

  // Samples the curve again when its points changed since.
  void Refresh() const;
  void Rebuild() const;
  glm::vec3 CurvePoint(double t) const;
  glm::vec3 CurveTangent(double t) const;
  double ParameterAt(double distance) const;
  double DistanceAt(double percent) const;
  SplineSample SampleAt(double t, double percent) const;

  std::vector<glm::vec3> points;
  mutable std::vector<TableEntry> table;
  mutable std::vector<Chunk> chunks;
  // The chunks of a projection by their distance, kept to spare an allocation per projection.
  mutable std::vector<std::pair<double, const Chunk*>> nearest;
  mutable double length = 0.0;
  mutable bool stale = false;
};

}  // namespace engine
