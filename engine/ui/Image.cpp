/*
 * Turns a shape into textured polygons and clips them to the filled part. Populate fits the
 * rectangle, builds one polygon, or up to seven for a rounded rectangle, then cuts each by the
 * fill and adds what is left to the mesh. Straight fills need one cut, radial ones two cuts
 * through the centre for each half turn or part of one. The setters mark the triangles as changed
 * through the version kept by Graphic.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/TextureAtlas.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

bool IsPicture(ImageShape s) { return s != ImageShape::Plain && s != ImageShape::RoundedRect; }

// The larger atlas y goes to the rectangle's lower edge, as screen y grows upwards while the
// image's rows run down.
UiPolygon Region(const UiRect& rect, const AtlasRegion& r) {
  return UiPolygon::Quad(rect, {r.x, r.y + r.height}, {r.x + r.width, r.y});
}

// Four corners cut from the circle's quadrants, the rest from the white block.
void RoundedPieces(const UiRect& rect, float radius, const TextureAtlas& atlas, std::vector<UiPolygon>& out) {
  AtlasRegion c = atlas.ShapeRegion(ImageShape::Circle);
  glm::vec2 w = atlas.WhiteTexel();
  float x0 = rect.Min.x, x1 = rect.Max.x, y0 = rect.Min.y, y1 = rect.Max.y, r = radius;
  float cx = c.x + c.width * 0.5f, cy = c.y + c.height * 0.5f;
  float left = static_cast<float>(c.x), right = static_cast<float>(c.x + c.width);
  float top = static_cast<float>(c.y), bottom = static_cast<float>(c.y + c.height);
  out.push_back(UiPolygon::Quad({{x0, y0}, {x0 + r, y0 + r}}, {left, bottom}, {cx, cy}));
  out.push_back(UiPolygon::Quad({{x1 - r, y0}, {x1, y0 + r}}, {cx, bottom}, {right, cy}));
  out.push_back(UiPolygon::Quad({{x0, y1 - r}, {x0 + r, y1}}, {left, cy}, {cx, top}));
  out.push_back(UiPolygon::Quad({{x1 - r, y1 - r}, {x1, y1}}, {cx, cy}, {right, top}));
  // At 100 by 60 with radius 20 this strip is 60 by 60 and the two side pieces are 20 by 20; a
  // strip without width or height is skipped.
  if (x1 - x0 > 2 * r) out.push_back(UiPolygon::Quad({{x0 + r, y0}, {x1 - r, y1}}, w, w));
  if (y1 - y0 > 2 * r) {
    out.push_back(UiPolygon::Quad({{x0, y0 + r}, {x0 + r, y1 - r}}, w, w));
    out.push_back(UiPolygon::Quad({{x1 - r, y0 + r}, {x1, y1 - r}}, w, w));
  }
}

glm::vec2 StartDirection(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Left: return {-1.0f, 0.0f};
    case FillOrigin::Right: return {1.0f, 0.0f};
    case FillOrigin::Bottom: return {0.0f, -1.0f};
    case FillOrigin::Top: break;
  }
  return {0.0f, 1.0f};
}

glm::vec2 Turn(glm::vec2 d, float angle, bool clockwise) {
  float s = std::sin(clockwise ? -angle : angle), c = std::cos(angle);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// Keeps the side of the line through the centre where dot(normal, q) >= 0, q being the
// offset from the centre in fractions of the rectangle, so fills follow the shape's aspect.
void CutThroughCentre(UiPolygon& p, const UiRect& rect, glm::vec2 normal) {
  // Dividing by the size moves the test into fractions: in a 200 by 100 rectangle a direction at
  // 45 degrees then runs through the corner. The floor avoids dividing by zero for an empty
  // rectangle.
  glm::vec2 n = normal / glm::max(rect.Size(), glm::vec2(1e-6f));
  p.Clip(n, glm::dot(n, rect.Center()));
}

// The part of `piece` swept from angle `from` to `to` (at most half a turn apart).
void AddSector(UiMesh& mesh, UiPolygon piece, const UiRect& rect, glm::vec2 start, float from, float to,
               bool clockwise, glm::vec4 color) {
  glm::vec2 a = Turn(start, from, clockwise), b = Turn(start, to, clockwise);
  // Each normal is its direction turned a quarter, `afterA` along the sweep and `beforeB` against
  // it. A clockwise quarter from the top gives (1, 0) and (0, 1), which keeps the upper right
  // quarter.
  glm::vec2 afterA = clockwise ? glm::vec2(a.y, -a.x) : glm::vec2(-a.y, a.x);
  glm::vec2 beforeB = clockwise ? glm::vec2(-b.y, b.x) : glm::vec2(b.y, -b.x);
  CutThroughCentre(piece, rect, afterA);
  CutThroughCentre(piece, rect, beforeB);
  mesh.Add(piece, color);
}

}  // namespace

void Image::SetShape(ImageShape value) {
  shape = value;
  MarkChanged();
}

void Image::SetCornerRadius(float value) {
  cornerRadius = std::max(0.0f, value);
  MarkChanged();
}

void Image::SetPreserveAspect(bool value) {
  preserveAspect = value;
  MarkChanged();
}

void Image::SetFillMethod(FillMethod value) {
  fillMethod = value;
  MarkChanged();
}

void Image::SetFillAmount(float value) {
  // NaN would pass through std::clamp and, equal to nothing, count as a change at every call, so
  // it becomes 0.
  float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (clamped == fillAmount) return;
  fillAmount = clamped;
  MarkChanged();
}

void Image::SetFillOrigin(FillOrigin value) {
  fillOrigin = value;
  MarkChanged();
}

void Image::SetFillClockwise(bool value) {
  fillClockwise = value;
  MarkChanged();
}

void Image::Populate(UiMesh& mesh, const UiRect& area, glm::vec4 color, glm::vec2 pixelsPerUnit) {
  UiRect rect = area;
  if (preserveAspect && IsPicture(shape)) {
    // An area of 200 by 100 gives a centred square of 100.
    float side = std::min(area.Width(), area.Height());
    rect = {area.Center() - side * 0.5f, area.Center() + side * 0.5f};
  }
  std::vector<UiPolygon> pieces;
  float radius = std::min(cornerRadius * std::min(pixelsPerUnit.x, pixelsPerUnit.y),
                          std::min(rect.Width(), rect.Height()) * 0.5f);
  // A radius under half a pixel is drawn as the plain quad.
  if (shape == ImageShape::RoundedRect && radius >= 0.5f)
    RoundedPieces(rect, radius, mesh.Atlas(), pieces);
  else if (IsPicture(shape))
    pieces.push_back(Region(rect, mesh.Atlas().ShapeRegion(shape)));
  else
    pieces.push_back(UiPolygon::Quad(rect, mesh.Atlas().WhiteTexel(), mesh.Atlas().WhiteTexel()));

  float f = fillMethod == FillMethod::None ? 1.0f : fillAmount;
  if (f <= 0.0f) return;
  for (UiPolygon& piece : pieces) {
    if (f >= 1.0f) {
      mesh.Add(piece, color);
      continue;
    }
    switch (fillMethod) {
      case FillMethod::Horizontal:
        // Clip keeps the points whose dot product with the normal is at least the second argument,
        // so the left fill negates both. From x 10 to 110 at 0.25, Left keeps x up to 35 and Right
        // x from 85.
        if (fillOrigin == FillOrigin::Right)
          piece.Clip({1.0f, 0.0f}, rect.Max.x - f * rect.Width());
        else
          piece.Clip({-1.0f, 0.0f}, -(rect.Min.x + f * rect.Width()));
        mesh.Add(piece, color);
        break;
      case FillMethod::Vertical:
        if (fillOrigin == FillOrigin::Top)
          piece.Clip({0.0f, 1.0f}, rect.Max.y - f * rect.Height());
        else
          piece.Clip({0.0f, -1.0f}, -(rect.Min.y + f * rect.Height()));
        mesh.Add(piece, color);
        break;
      case FillMethod::Radial360: {
        float sweep = f * 2.0f * PI;
        glm::vec2 start = StartDirection(fillOrigin);
        // Two cuts can bound a wedge of at most half a turn, so a larger sweep is split: 0.75
        // gives 0 to PI, then PI to 1.5 PI.
        AddSector(mesh, piece, rect, start, 0.0f, std::min(sweep, PI), fillClockwise, color);
        if (sweep > PI) AddSector(mesh, piece, rect, start, PI, sweep, fillClockwise, color);
        break;
      }
      case FillMethod::None:
        break;
    }
  }
}

}  // namespace engine
