/*
 * Builds the drawn and the solid surface of a road from cross sections taken along its spline. The
 * constructor decides where the sections lie, and the other methods only read them. Build groups
 * the sections into chunks and gives each a mesh and a collider. Both take their corners from
 * StripsOf and SectionPoint, so what is drawn is also what is hit, except for the painted lines,
 * which exist in the mesh alone.
 */
#include "game/content/RoadBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/TrackSpline.h"
#include "game/content/Palette.h"

namespace game {

namespace {

constexpr glm::vec3 UP{0, 1, 0};

// Two triangles a-b-c and a-c-d, wound to face `up`.
void Quad(std::vector<uint32_t>& indices, uint32_t a, uint32_t b, uint32_t c, uint32_t d,
          const std::vector<glm::vec3>& vertices) {
  // The normal of a-b-c decides the winding of both triangles, so the four corners must go round
  // the quad in order and lie nearly flat.
  glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
  if (glm::dot(n, UP) >= 0.0f)
    indices.insert(indices.end(), {a, b, c, a, c, d});
  else
    indices.insert(indices.end(), {a, c, b, a, d, c});
}

uint32_t Push(std::vector<glm::vec3>& vertices, glm::vec3 p) {
  vertices.push_back(p);
  return static_cast<uint32_t>(vertices.size() - 1);
}

}  // namespace

RoadBuilder::RoadBuilder(const RoadFrame& frame, Colours colours) : frame(frame), colours(colours) {
  double first = -static_cast<double>(RUN_IN), total = frame.Spline().Length() + RUN_OFF;
  // One more section than there are steps, the last one cut back to the end: a span of 10.5 with a
  // step of 1 gives 12 sections, the twelfth at 10.5 instead of 11. At least two are needed to
  // form a surface.
  int count = std::max(2, static_cast<int>(std::ceil((total - first) / STEP)) + 1);
  std::vector<double> distances;
  for (int i = 0; i < count; ++i) distances.push_back(std::min(total, first + i * static_cast<double>(STEP)));
  // Bumps need finer sections than the open road to keep their shape.
  for (auto [from, to] : frame.BumpSpans())
    for (double d = from; d <= to; d += BUMP_STEP)
      if (d > first && d < total) distances.push_back(d);
  // The bump distances were appended after the regular ones, and unique only compares neighbours,
  // so the list is sorted first. Dropping distances less than 5 cm apart avoids sliver quads and
  // keeps the divisor in Spans above zero.
  std::sort(distances.begin(), distances.end());
  distances.erase(std::unique(distances.begin(), distances.end(),
                              [](double a, double b) { return b - a < 0.05; }),
                  distances.end());
  std::vector<Section> candidates;
  for (double d : distances) candidates.push_back(SectionAt(d));
  sections.push_back(candidates.front());
  std::vector<Section> skipped;
  auto onBump = [&](double d) {
    for (auto [from, to] : frame.BumpSpans())
      if (d > from - STEP && d < to + STEP) return true;
    return false;
  };
  // Leaves out a candidate when one straight stretch from the last kept section to the next
  // candidate stays close enough to the road. Those already skipped are tested again each time,
  // because the stretch now ends further on. Candidates near a bump are kept whatever the
  // tolerance, and the final one is kept so that the road reaches its end.
  for (size_t i = 1; i < candidates.size(); ++i) {
    bool last = i + 1 == candidates.size();
    if (!last && !onBump(candidates[i].Distance) && candidates[i + 1].Distance - sections.back().Distance <= MAX_STEP &&
        Spans(sections.back(), candidates[i + 1], {skipped.begin(), skipped.end()}) &&
        Spans(sections.back(), candidates[i + 1], {candidates[i]})) {
      skipped.push_back(candidates[i]);
      continue;
    }
    sections.push_back(candidates[i]);
    skipped.clear();
  }
}

// Tests whether a flat stretch from a to b passes within TOLERANCE of the sections between them,
// at the centre, the road's edges and the embankment's feet. A section at 11 between 10 and 14 is
// compared with the point a quarter of the way along. Needs b beyond a.
bool RoadBuilder::Spans(const Section& a, const Section& b, const std::vector<Section>& between) const {
  float foot = frame.FootLateral(std::max(a.Centre.y, b.Centre.y));
  for (const Section& s : between) {
    float share = static_cast<float>((s.Distance - a.Distance) / (b.Distance - a.Distance));
    for (float lateral : {-foot, -frame.HalfWidth(), 0.0f, frame.HalfWidth(), foot}) {
      glm::vec3 drawn = glm::mix(SectionPoint(a, lateral), SectionPoint(b, lateral), share);
      if (glm::distance(drawn, SectionPoint(s, lateral)) > TOLERANCE) return false;
    }
  }
  return true;
}

std::vector<double> RoadBuilder::SectionDistances() const {
  std::vector<double> distances;
  for (auto& s : sections) distances.push_back(s.Distance);
  return distances;
}

// Pairs of first and last section. Neighbouring chunks share their border section, so no gap opens
// between them. With a CHUNK_LENGTH of 50, sections at 0, 20, 45, 60 and 80 give (0, 3) and (3,
// 4): a chunk may run over the length, and the last may fall short.
std::vector<std::pair<int, int>> RoadBuilder::Chunks() const {
  std::vector<std::pair<int, int>> chunks;
  int first = 0, last = SectionCount() - 1;
  for (int i = 1; i <= last; ++i)
    if (i == last || sections[i].Distance - sections[first].Distance >= CHUNK_LENGTH) {
      chunks.emplace_back(first, i);
      first = i;
    }
  return chunks;
}

RoadBuilder::Section RoadBuilder::SectionAt(double distance) const {
  const auto& spline = frame.Spline();
  double length = spline.Length();
  double along = std::clamp(distance, 0.0, length);
  auto sample = spline.Evaluate(length > 0.0 ? along / length : 0.0);
  // Flattened so that sections stand upright and the stretches beyond the spline's ends run level.
  // Heading +z, the right-hand side is +x.
  glm::vec3 forward = glm::normalize(glm::vec3(sample.Forward.x, 0.0f, sample.Forward.z));
  Section s{distance, sample.Position, glm::vec3(forward.z, 0.0f, -forward.x)};
  // Zero on the spline itself. Beyond an end it carries the road straight on: at distance -5 the
  // centre moves 5 m back from the start.
  s.Centre += forward * static_cast<float>(distance - along);
  s.Centre.y += frame.BumpHeight(distance);
  return s;
}

glm::vec3 RoadBuilder::SectionPoint(const Section& s, float lateral) const {
  glm::vec3 p = s.Centre + s.Right * lateral;
  float foot = frame.FootLateral(s.Centre.y);
  // The outer edge goes below the field, so the embankment meets it without a visible gap. The
  // small margin keeps rounding from missing the foot.
  p.y = std::abs(lateral) >= foot - 1e-3f ? RoadFrame::FIELD_HEIGHT - RoadFrame::FOOT_DEPTH
                                          : frame.GroundHeight(s.Centre.y, lateral);
  return p;
}

// Strips from left to right, the third number being an index into the palette of ChunkMesh. Every
// section has the same five in the same order, which lets strip k of one section be joined to
// strip k of the next.
std::vector<RoadBuilder::Strip> RoadBuilder::StripsOf(const Section& s) const {
  float hw = frame.HalfWidth(), verge = hw + RoadFrame::VERGE, foot = frame.FootLateral(s.Centre.y);
  return {{-foot, -verge, 2}, {-verge, -hw, 1}, {-hw, hw, 0}, {hw, verge, 1}, {verge, foot, 2}};
}

engine::TriangleMeshData RoadBuilder::ChunkCollision(int first, int last) const {
  engine::TriangleMeshData data;
  for (int i = first; i < last; ++i) {
    auto from = StripsOf(sections[i]), to = StripsOf(sections[i + 1]);
    for (size_t k = 0; k < from.size(); ++k) {
      uint32_t a = Push(data.Vertices, SectionPoint(sections[i], from[k].FromLateral));
      uint32_t b = Push(data.Vertices, SectionPoint(sections[i + 1], to[k].FromLateral));
      uint32_t c = Push(data.Vertices, SectionPoint(sections[i + 1], to[k].ToLateral));
      uint32_t d = Push(data.Vertices, SectionPoint(sections[i], from[k].ToLateral));
      Quad(data.Indices, a, b, c, d, data.Vertices);
    }
  }
  return data;
}

void RoadBuilder::AddLine(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices, double from, double to,
                          float lateral) const {
  // Pieces break where the ground does, so each lies flat on its stretch of road.
  std::vector<double> breaks{from};
  // The margins keep out sections that coincide with either end, which would give pieces of no
  // length.
  for (auto& section : sections)
    if (section.Distance > from + 1e-3 && section.Distance < to - 1e-3) breaks.push_back(section.Distance);
  breaks.push_back(to);
  for (size_t i = 1; i < breaks.size(); ++i) {
    // A dash may end between two sections, where this point follows the spline while the asphalt
    // is a flat quad. The lift has to be larger than that difference, so MARKING_LIFT and
    // TOLERANCE belong together.
    Section a = SectionAt(breaks[i - 1]), b = SectionAt(breaks[i]);
    glm::vec3 lift(0, MARKING_LIFT, 0);
    float half = LINE_WIDTH * 0.5f;
    uint32_t i0 = Push(vertices, a.Centre + a.Right * (lateral - half) + lift);
    uint32_t i1 = Push(vertices, b.Centre + b.Right * (lateral - half) + lift);
    uint32_t i2 = Push(vertices, b.Centre + b.Right * (lateral + half) + lift);
    uint32_t i3 = Push(vertices, a.Centre + a.Right * (lateral + half) + lift);
    Quad(indices, i0, i1, i2, i3, vertices);
  }
}

void RoadBuilder::AddMarkings(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices, int first,
                              int last) const {
  double from = sections[first].Distance, to = sections[last].Distance;
  float edge = frame.HalfWidth() - EDGE_LINE_INSET;
  AddLine(vertices, indices, from, to, -edge);
  AddLine(vertices, indices, from, to, edge);
  double period = 2.0 * DASH;
  // Dashes are counted from distance zero rather than from the chunk's start, so the pattern runs
  // on across chunks. With a DASH of 3, a chunk from 50 starts at 48 and draws 50 to 51, the rest
  // of that dash being the previous chunk's. Rounding down also covers the negative distances
  // before the start.
  for (double start = std::floor(from / period) * period; start < to; start += period) {
    double a = std::max(from, start), b = std::min(to, start + DASH);
    if (b > a) AddLine(vertices, indices, a, b, 0.0f);
  }
}

std::shared_ptr<engine::Mesh> RoadBuilder::ChunkMesh(int first, int last) const {
  const glm::vec3 palette[] = {colours.Asphalt, colours.Verge, colours.Embankment, colours.Marking};
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec4> tints;
  std::vector<uint32_t> indices;
  // Resizing fills only the vertices added since the last call, so it must run after each batch of
  // one colour. Quads share no vertices, so colours do not blend where strips meet.
  auto paint = [&](int colour) { tints.resize(vertices.size(), glm::vec4(palette[colour], 1.0f)); };
  for (int i = first; i < last; ++i) {
    auto from = StripsOf(sections[i]), to = StripsOf(sections[i + 1]);
    for (size_t k = 0; k < from.size(); ++k) {
      uint32_t a = Push(vertices, SectionPoint(sections[i], from[k].FromLateral));
      uint32_t b = Push(vertices, SectionPoint(sections[i + 1], to[k].FromLateral));
      uint32_t c = Push(vertices, SectionPoint(sections[i + 1], to[k].ToLateral));
      uint32_t d = Push(vertices, SectionPoint(sections[i], from[k].ToLateral));
      Quad(indices, a, b, c, d, vertices);
      paint(from[k].Colour);
    }
  }
  AddMarkings(vertices, indices, first, last);
  paint(3);
  auto mesh = std::make_shared<engine::Mesh>("Road");
  mesh->SetVertices(std::move(vertices));
  mesh->SetColors(std::move(tints));
  mesh->SetTriangles(std::move(indices));
  // Comes after the vertices and triangles are set, since normals are worked out from both.
  mesh->RecalculateNormals();
  return mesh;
}

void RoadBuilder::Build(engine::GameObject& parent) const {
  int n = 0;
  for (auto [first, end] : Chunks()) {
    auto chunk = engine::GameObject::Create("RoadChunk" + std::to_string(n));
    chunk->GetTransform().SetParent(&parent.GetTransform(), false);
    chunk->AddComponent<engine::MeshFilter>()->sharedMesh = ChunkMesh(first, end);
    // The colours are in the vertices, so one material serves all chunks.
    chunk->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Palette::Painted());
    chunk->AddComponent<engine::MeshCollider>()->SetMesh(
        std::make_shared<engine::TriangleMeshData>(ChunkCollision(first, end)));
    ++n;
  }
}

}  // namespace game
