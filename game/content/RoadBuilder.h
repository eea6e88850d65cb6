// Builds a road's ground in chunks of moderate length: one object per chunk with the drawn
// surface (asphalt, verges, embankments, lane markings) and a static triangle-mesh collider
// of the same ground, so wheel rays stay precise and chunks out of view are not drawn. The
// road runs on a little past its last point, so that a car stopping there stays on it, and
// starts a little before its first, under the waiting car and trailer.
// Cross sections lie every STEP metres along the road, closer over bumps; where the road
// runs straight and even, sections that the ones either side of them already describe are
// left out, up to MAX_STEP apart, which keeps long roads cheap to draw. Bumps keep all of
// theirs: their shape is what shakes the cargo.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/content/RoadFrame.h"

namespace engine {
class GameObject;
class Mesh;
struct TriangleMeshData;
}  // namespace engine

namespace game {

class RoadBuilder {
 public:
  static constexpr float STEP = 2.0f;          // metres between cross sections
  static constexpr float BUMP_STEP = 0.5f;     // and over a bump
  static constexpr float MAX_STEP = 10.0f;     // on a straight, even road
  static constexpr float TOLERANCE = 0.05f;    // metres a left-out section may lie off the ground drawn
  static constexpr float CHUNK_LENGTH = 60.0f;  // metres of road per chunk, about
  static constexpr float RUN_OFF = 14.0f;      // metres of road past the last point
  static constexpr float RUN_IN = 20.0f;       // and before the first, where the car waits
  static constexpr float DASH = 3.0f;          // centre line: dash and gap, metres
  static constexpr float LINE_WIDTH = 0.15f;
  static constexpr float EDGE_LINE_INSET = 0.3f;
  static constexpr float MARKING_LIFT = 0.02f;

  struct Colours {
    glm::vec3 Asphalt{0.32f, 0.33f, 0.36f};
    glm::vec3 Verge{0.6f, 0.62f, 0.45f};
    glm::vec3 Embankment{0.42f, 0.62f, 0.3f};
    glm::vec3 Marking{0.95f, 0.95f, 0.9f};
  };

  RoadBuilder(const RoadFrame& frame, Colours colours);

  // Adds the chunk objects under `parent`, which must stand at the world origin.
  void Build(engine::GameObject& parent) const;

  // The ground of sections [first, last] as collision triangles, in world space.
  engine::TriangleMeshData ChunkCollision(int first, int last) const;
  int SectionCount() const { return static_cast<int>(sections.size()); }
  // Metres from the road's start of each section.
  std::vector<double> SectionDistances() const;
  // The first and last section of each chunk; each chunk starts on the last of the one before.
  std::vector<std::pair<int, int>> Chunks() const;

 private:
  struct Section {
    double Distance;  // metres from the road's start
    glm::vec3 Centre;
    glm::vec3 Right;  // horizontal, unit
  };
  struct Strip {
    float FromLateral, ToLateral;
    int Colour;  // 0 asphalt, 1 verge, 2 embankment (3 is the markings')
  };

  glm::vec3 SectionPoint(const Section& s, float lateral) const;
  Section SectionAt(double distance) const;
  // Whether the ground between sections `a` and `b` drawn straight lies within TOLERANCE of
  // every section between them.
  bool Spans(const Section& a, const Section& b, const std::vector<Section>& between) const;
  std::vector<Strip> StripsOf(const Section& s) const;
  std::shared_ptr<engine::Mesh> ChunkMesh(int first, int last) const;
  void AddMarkings(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices, int first, int last) const;
  void AddLine(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices, double from, double to, float lateral) const;

  const RoadFrame& frame;
  Colours colours;
  std::vector<Section> sections;
};

}  // namespace game
