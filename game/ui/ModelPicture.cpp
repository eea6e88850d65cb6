/*
 * Draws a mesh as a small shaded picture on the CPU, without perspective. The constructor rotates
 * the mesh and keeps the faces turned to the viewer, each with one lit colour; Rasterise fits them
 * to a pixel size, and PlaceIn writes the result into an atlas and remembers where. Of shares
 * pictures through one process-wide map, so the same mesh, version and angles are prepared once.
 */
#include "game/ui/ModelPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

namespace game {

namespace {

// The light over the viewer's left shoulder, in view space; how bright the faces it misses are.
const glm::vec3 LIGHT = glm::normalize(glm::vec3(-0.45f, 0.75f, 0.5f));
constexpr float AMBIENT = 0.5f;
// Samples per pixel side, for smooth edges; and the empty share of the picture around the model.
constexpr int SAMPLES = 2;
constexpr float MARGIN = 0.03f;

// One entry per sample, row by row from the top. Depth and colour mean something only where
// covered is set.
struct Buffers {
  int width, height;
  std::vector<float> depth;
  std::vector<glm::vec3> colour;
  std::vector<uint8_t> covered;
};

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line p lies.
// For (0,0), (4,0), (0,3) it gives 12.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// One triangle in sample coordinates (x right, y down) into the buffers, nearest wins.
void Fill(Buffers& b, const std::array<glm::vec3, 3>& c, glm::vec3 colour) {
  glm::vec2 p0(c[0]), p1(c[1]), p2(c[2]);
  float area = Edge(p0, p1, p2);
  // A triangle seen edge-on covers nothing, and its area is the divisor below.
  if (std::abs(area) < 1e-6f) return;
  // The triangle's bounding box is cut to the buffer, which keeps the indices below in range.
  int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
  int x1 = std::min(b.width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
  int y1 = std::min(b.height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Dividing by the signed area makes all three weights positive inside for either winding,
      // and they add up to 1.
      float w0 = Edge(p1, p2, p) / area, w1 = Edge(p2, p0, p) / area, w2 = Edge(p0, p1, p) / area;
      if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
      float z = w0 * c[0].z + w1 * c[1].z + w2 * c[2].z;
      size_t i = static_cast<size_t>(y) * static_cast<size_t>(b.width) + static_cast<size_t>(x);
      // Larger z is nearer the viewer. At equal depth the face drawn first stays.
      if (b.covered[i] && z <= b.depth[i]) continue;
      b.depth[i] = z;
      b.colour[i] = colour;
      b.covered[i] = 1;
    }
}

// Adding a half rounds to the nearest step: 0.25 becomes 64, not 63.
uint8_t Byte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// What makes a picture: the mesh (an Id is never reused in the process) as it is now, and the
// angles to the bit.
using Key = std::tuple<uint64_t, uint64_t, uint32_t, uint32_t>;

// Comparing bits gives the map a strict order even for NaN; 0.0 and -0.0 merely count as different
// angles.
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The weak pointer lets the mesh die while its picture is held, and its expiry marks the entry for
// removal in Of.
struct Held {
  std::weak_ptr<const engine::Mesh> mesh;
  std::shared_ptr<ModelPicture> picture;
};

std::map<Key, Held>& Pictures() {
  static std::map<Key, Held> pictures;
  return pictures;
}

}  // namespace

ModelPicture::ModelPicture(const engine::Mesh& mesh, float yawDegrees, float pitchDegrees) {
  // The rightmost rotation applies first: yaw about the model's upright axis, then pitch towards
  // the viewer.
  glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(pitchDegrees), {1, 0, 0}) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), {0, 1, 0});
  const auto& vertices = mesh.Vertices();
  const auto& normals = mesh.Normals();
  const auto& colours = mesh.Colors();
  // Inverted limits, so the first corner sets both bounds.
  low = glm::vec2(std::numeric_limits<float>::max());
  high = -low;
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    const auto& indices = mesh.Triangles(s);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      Face face;
      glm::vec3 normal(0.0f), colour(0.0f);
      for (size_t k = 0; k < 3; ++k) {
        uint32_t v = indices[t + k];
        face.corners[k] = glm::vec3(view * glm::vec4(vertices[v], 1.0f));
        if (!normals.empty()) normal += normals[v];
        colour += colours.empty() ? glm::vec3(1.0f) : glm::vec3(colours[v]) / 3.0f;
        // Bounds grow before the facing test, so faces that are dropped still count towards the
        // model's extent.
        low = glm::min(low, glm::vec2(face.corners[k]));
        high = glm::max(high, glm::vec2(face.corners[k]));
      }
      if (colours.empty()) colour = glm::vec3(1.0f);
      // The corners are already rotated, so their cross product is in view space; stored normals
      // still need the rotation. Only the direction matters, so their sum serves as well as the
      // average.
      normal = normals.empty() ? glm::cross(face.corners[1] - face.corners[0], face.corners[2] - face.corners[0])
                               : glm::mat3(view) * normal;
      // A zero normal must also go, since normalising it below would divide by zero.
      if (glm::dot(normal, normal) <= 0.0f || normal.z <= 0.0f) continue;  // turned away
      // Light scales between AMBIENT and full: a dot product of 0.6 gives 0.5 + 0.5 * 0.6 = 0.8 of
      // the colour.
      face.colour = colour * (AMBIENT + (1.0f - AMBIENT) * std::max(0.0f, glm::dot(glm::normalize(normal), LIGHT)));
      faces.push_back(face);
    }
  }
}

std::shared_ptr<ModelPicture> ModelPicture::Of(const std::shared_ptr<const engine::Mesh>& mesh, float yawDegrees,
                                               float pitchDegrees) {
  auto& pictures = Pictures();
  // A mesh that is gone cannot be asked for again.
  std::erase_if(pictures, [](const auto& entry) { return entry.second.mesh.expired(); });
  Key key{mesh->Id(), mesh->Version(), Bits(yawDegrees), Bits(pitchDegrees)};
  auto [it, added] = pictures.try_emplace(key);
  // Only a new key builds a picture; an existing entry is returned as it is.
  if (added) it->second = {mesh, std::make_shared<ModelPicture>(*mesh, yawDegrees, pitchDegrees)};
  return it->second.picture;
}

// Counts entries whose mesh has gone too, until the next call to Of sweeps them.
size_t ModelPicture::Held() { return Pictures().size(); }

std::vector<uint8_t> ModelPicture::Rasterise(int width, int height) const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  glm::vec2 extent = high - low;
  // With nothing to draw the picture stays fully transparent; the extent test also protects the
  // divisions below.
  if (faces.empty() || width <= 0 || height <= 0 || extent.x <= 0.0f || extent.y <= 0.0f) return rgba;
  Buffers b{width * SAMPLES, height * SAMPLES, {}, {}, {}};
  size_t samples = static_cast<size_t>(b.width) * static_cast<size_t>(b.height);
  b.depth.resize(samples);
  b.colour.resize(samples);
  b.covered.resize(samples, 0);
  // The tighter side decides, keeping proportions. A 4 by 1 model in 100 by 50 pixels has 200 by
  // 100 samples: min(50, 100) * 0.94 = 47 samples per unit.
  float scale = std::min(static_cast<float>(b.width) / extent.x, static_cast<float>(b.height) / extent.y) *
                (1.0f - 2.0f * MARGIN);
  glm::vec2 centre = (low + high) * 0.5f,
            middle(static_cast<float>(b.width) * 0.5f, static_cast<float>(b.height) * 0.5f);
  for (const Face& face : faces) {
    std::array<glm::vec3, 3> c;
    for (size_t k = 0; k < 3; ++k) {
      glm::vec2 p = (glm::vec2(face.corners[k]) - centre) * scale;
      // Model y points up and rows run down, hence the minus. Depth stays unscaled because it is
      // only compared.
      c[k] = {middle.x + p.x, middle.y - p.y, face.corners[k].z};
    }
    Fill(b, c, face.colour);
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      glm::vec3 sum(0.0f);
      int count = 0;
      for (int sy = 0; sy < SAMPLES; ++sy)
        for (int sx = 0; sx < SAMPLES; ++sx) {
          size_t i = static_cast<size_t>(y * SAMPLES + sy) * static_cast<size_t>(b.width) +
                     static_cast<size_t>(x * SAMPLES + sx);
          if (!b.covered[i]) continue;
          sum += b.colour[i];
          ++count;
        }
      if (count == 0) continue;
      uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      // Averaging over covered samples alone keeps edges from darkening; coverage goes into alpha
      // instead, so 1 sample of 4 gives alpha 64.
      glm::vec3 c = sum / static_cast<float>(count);
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      out[3] = Byte(static_cast<float>(count) / static_cast<float>(SAMPLES * SAMPLES));
    }
  return rgba;
}

std::optional<engine::AtlasRegion> ModelPicture::PlaceIn(engine::TextureAtlas& atlas, int width, int height) {
  // A placement from an earlier generation names space the atlas may since have given to something
  // else.
  std::erase_if(placements, [&](const Placement& p) { return p.generation != atlas.Generation(); });
  for (const Placement& p : placements)
    if (p.region.width == width && p.region.height == height) return p.region;
  auto region = atlas.Allocate(width, height);
  if (!region) {
    atlas.Reset();  // the canvas sees the new generation and builds again
    placements.clear();
    region = atlas.Allocate(width, height);
    // Failing right after a reset means the size does not fit an empty atlas either.
    if (!region) return std::nullopt;
  }
  atlas.WriteRgba(*region, Rasterise(width, height).data());
  // The generation is read here, after a possible reset, so the next call finds this placement
  // valid.
  placements.push_back({atlas.Generation(), *region});
  return region;
}

}  // namespace game
