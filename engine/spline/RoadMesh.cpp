/*
 * Sweeps a flat strip along the spline by placing a left and a right vertex at each step and
 * joining neighbouring pairs with two triangles. Build cuts the steps into chunks, each a mesh
 * with vertices of its own.
 */
#include "engine/spline/RoadMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/spline/TrackSpline.h"

namespace engine {

namespace {

// A mesh's first section only adds vertices. The second makes n = 4 and joins 0, 1 behind to 2, 3
// ahead.
void AddCrossSection(TriangleMeshData& mesh, const SplineSample& s, float halfWidth) {
  mesh.Vertices.push_back(s.Position - s.Right * halfWidth);
  mesh.Vertices.push_back(s.Position + s.Right * halfWidth);
  auto n = static_cast<uint32_t>(mesh.Vertices.size());
  if (n < 4) return;
  // Wound so that the normals point up (right-hand rule).
  uint32_t lb = n - 4, rb = n - 3, lf = n - 2, rf = n - 1;
  mesh.Indices.insert(mesh.Indices.end(), {lb, lf, rb, rb, lf, rf});
}

}  // namespace

std::vector<TriangleMeshData> RoadMesh::Build(const TrackSpline& spline, const RoadMeshSettings& settings) {
  std::vector<TriangleMeshData> chunks;
  double length = spline.Length();
  if (length <= 0.0) return chunks;
  double step = std::max(0.05, double(settings.StepLength));
  int stepsPerChunk = std::max(1, static_cast<int>(std::round(settings.ChunkLength / step)));
  // Rounded up, so the last step may be short: 60.5 m at the default settings gives 61 steps in
  // chunks of 25, 25 and 11.
  int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
  float halfWidth = settings.Width * 0.5f;
  for (int first = 0; first < steps; first += stepsPerChunk) {
    TriangleMeshData mesh;
    int last = std::min(first + stepsPerChunk, steps);
    // The last section is included and starts the next chunk too, so no gap opens between them.
    for (int k = first; k <= last; ++k) {
      SplineSample section = spline.Evaluate(std::min(1.0, k * step / length));
      if (k == 0) section.Position -= section.Forward * settings.EndExtension;
      if (k == steps) section.Position += section.Forward * settings.EndExtension;
      AddCrossSection(mesh, section, halfWidth);
    }
    chunks.push_back(std::move(mesh));
  }
  return chunks;
}

}  // namespace engine
