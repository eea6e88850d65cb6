/*
 * Turns an ImageShape into a list of coloured layers and samples each layer at every texel. A
 * layer's distance function is negative inside its shape, zero on the edge and positive outside.
 * Small builders return such functions and combiners nest them, so LayersOf describes a picture as
 * data. Paint blends the layers in list order, so later ones cover earlier ones.
 */
#include "engine/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/glm.hpp>

namespace engine {

namespace {

// Distances are in units of the image's side, points in 0..1 with y down.
using Distance = std::function<float(glm::vec2)>;

struct Layer {
  Distance distance;
  glm::vec3 color;
};

Distance Circle(glm::vec2 c, float r) {
  return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

Distance Box(glm::vec2 min, glm::vec2 max, float radius = 0.0f) {
  glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
  return [=](glm::vec2 p) {
    // Shrinks the half size by the radius, measures to that smaller box and takes the radius off
    // again, which rounds the corners. At the centre of the Coin's box, half is (0.06, 0.21) and q
    // is (-0.01, -0.16), so the result is -0.01 - 0.05 = -0.06, the depth below the nearest side.
    glm::vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Distance Ring(glm::vec2 c, float outer, float inner) {
  // Distance from the ring's middle line less half its width: for 0.20 and 0.09 the line is at
  // 0.145 and the half width is 0.055, so both rims give 0.
  return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - (outer + inner) * 0.5f) - (outer - inner) * 0.5f; };
}

Distance Above(Distance d, float y) {
  // y runs down, so this keeps the part where p.y is less than y.
  return [=](glm::vec2 p) { return std::max(d(p), p.y - y); };
}

Distance Intersect(Distance a, Distance b) {
  return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Distance Union(Distance a, Distance b) {
  return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

constexpr glm::vec3 GOLD{1.0f, 0.80f, 0.20f};
constexpr glm::vec3 DARK_GOLD{0.82f, 0.56f, 0.10f};
constexpr glm::vec3 PALE_GOLD{1.0f, 0.95f, 0.65f};
constexpr glm::vec3 METAL{0.72f, 0.74f, 0.79f};
constexpr glm::vec3 HOLE{0.22f, 0.13f, 0.05f};
constexpr glm::vec3 WOOD{0.55f, 0.33f, 0.14f};
constexpr glm::vec3 LIGHT_WOOD{0.68f, 0.42f, 0.19f};

std::vector<Layer> LayersOf(ImageShape shape) {
  switch (shape) {
    case ImageShape::Circle:
      return {{Circle({0.5f, 0.5f}, 0.5f), glm::vec3(1.0f)}};
    case ImageShape::Coin:
      return {{Circle({0.5f, 0.5f}, 0.48f), DARK_GOLD},
              {Circle({0.5f, 0.5f}, 0.39f), GOLD},
              {Box({0.44f, 0.29f}, {0.56f, 0.71f}, 0.05f), DARK_GOLD},
              {Circle({0.33f, 0.33f}, 0.05f), PALE_GOLD}};
    case ImageShape::Key: {
      auto shaft = Box({0.42f, 0.45f}, {0.92f, 0.55f}, 0.02f);
      auto teeth = Union(Box({0.70f, 0.52f}, {0.77f, 0.68f}), Box({0.82f, 0.52f}, {0.89f, 0.73f}));
      return {{Union(Ring({0.28f, 0.5f}, 0.20f, 0.09f), Union(shaft, teeth)), GOLD},
              {Ring({0.28f, 0.5f}, 0.20f, 0.16f), DARK_GOLD}};
    }
    case ImageShape::Lock: {
      // The boxes continue the cut ring downwards: its left side spans 0.5 - 0.24 = 0.26 to 0.5 -
      // 0.15 = 0.35 in x.
      auto shackle = Union(Above(Ring({0.5f, 0.38f}, 0.24f, 0.15f), 0.40f),
                           Union(Box({0.26f, 0.38f}, {0.35f, 0.52f}), Box({0.65f, 0.38f}, {0.74f, 0.52f})));
      return {{shackle, METAL},
              {Box({0.16f, 0.46f}, {0.84f, 0.92f}, 0.08f), GOLD},
              {Union(Circle({0.5f, 0.63f}, 0.07f), Box({0.47f, 0.63f}, {0.53f, 0.80f}, 0.02f)), HOLE}};
    }
    case ImageShape::Chest: {
      auto body = Box({0.06f, 0.42f}, {0.94f, 0.88f}, 0.05f);
      auto lid = Box({0.06f, 0.14f}, {0.94f, 0.46f}, 0.12f);
      // The bands run the full height of the image; Intersect below cuts them to the chest's
      // outline.
      auto bands = Union(Box({0.18f, 0.0f}, {0.25f, 1.0f}), Box({0.75f, 0.0f}, {0.82f, 1.0f}));
      return {{body, WOOD},
              {lid, LIGHT_WOOD},
              {Box({0.06f, 0.40f}, {0.94f, 0.47f}), GOLD},
              {Intersect(bands, Union(body, lid)), GOLD},
              {Box({0.42f, 0.35f}, {0.58f, 0.57f}, 0.03f), GOLD},
              {Circle({0.5f, 0.45f}, 0.03f), HOLE}};
    }
    case ImageShape::Plain:
    case ImageShape::RoundedRect:
      break;
  }
  return {};
}

// Source over destination, straight alpha.
void Over(uint8_t* dst, glm::vec3 color, float alpha) {
  float da = dst[3] / 255.0f;
  float oa = alpha + da * (1.0f - alpha);
  // Nothing visible to write, and the division by oa below would be by zero.
  if (oa <= 0.0f) return;
  for (int c = 0; c < 3; ++c) {
    float d = dst[c] / 255.0f;
    float v = (color[c] * alpha + d * da * (1.0f - alpha)) / oa;
    dst[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  }
  dst[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<uint8_t> ShapePainter::Paint(ImageShape shape, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  auto layers = LayersOf(shape);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec2 p{(x + 0.5f) / size, (y + 0.5f) / size};
      uint8_t* texel = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (auto& layer : layers) {
        // Distance times size is in pixels, so the edge fades over one pixel: half covered at 0,
        // fully from -0.5 inwards, not at all from 0.5 outwards.
        float coverage = std::clamp(0.5f - layer.distance(p) * size, 0.0f, 1.0f);
        if (coverage > 0.0f) Over(texel, layer.color, coverage);
      }
    }
  return rgba;
}

}  // namespace engine
