// Cost of the spline queries the car makes on every physics step: a projection onto a whole
// 500 m road, and the look-ahead evaluation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/spline/TrackSpline.h"

namespace {

using namespace engine;

TrackSpline Road() {
  std::vector<glm::vec3> points;
  for (int i = 0; i <= 20; ++i) points.push_back({15.0f * std::sin(i * 0.6f), 0.2f * i, 24.0f * i});
  TrackSpline spline;
  spline.SetControlPoints(points);
  return spline;
}

void BM_ProjectOnto500mRoad(benchmark::State& state) {
  TrackSpline spline = Road();
  std::vector<glm::vec3> probes;
  for (int i = 0; i < 64; ++i) probes.push_back(spline.EvaluatePosition(i / 64.0) + glm::vec3(1.5f, 0.8f, 0.3f));
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(spline.Project(probes[k++ % probes.size()]));
  state.counters["length m"] = spline.Length();
}
BENCHMARK(BM_ProjectOnto500mRoad);

void BM_EvaluateOn500mRoad(benchmark::State& state) {
  TrackSpline spline = Road();
  double p = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(spline.Evaluate(p));
    p = p > 0.99 ? 0.0 : p + 0.0137;
  }
}
BENCHMARK(BM_EvaluateOn500mRoad);

}  // namespace

BENCHMARK_MAIN();
