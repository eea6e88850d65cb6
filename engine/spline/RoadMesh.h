// A flat road surface along a track spline as triangle meshes in world space, cut into
// chunks of moderate length: one MeshCollider per chunk keeps wheel rays precise.
#pragma once

#include <vector>

#include "engine/physics/ColliderShape.h"

namespace engine {

class TrackSpline;

struct RoadMeshSettings {
  float Width = 8.0f;         // metres, centred on the spline
  float StepLength = 1.0f;    // metres between cross sections
  float ChunkLength = 25.0f;  // metres of road per chunk
  // Metres of road beyond either end, so that a ray dropped onto the spline's first or last
  // point never grazes the edge of the mesh.
  float EndExtension = 1.0f;
};

class RoadMesh {
 public:
  static std::vector<TriangleMeshData> Build(const TrackSpline& spline, const RoadMeshSettings& settings = {});
};

}  // namespace engine
