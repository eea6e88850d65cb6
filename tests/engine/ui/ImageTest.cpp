// Fill amounts and shapes, read back from the canvas's draw list and atlas.
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Checks what an image draws without rendering it, by measuring the triangles in the canvas's draw
// list and sampling the alpha of the atlas they point into. Measure reduces a list to its bounding
// box and area, which settles fills and sizes. AlphaAt looks up a texture coordinate, which
// settles shapes that are cut out by the texture and not by geometry. The tests change one centred
// image, fetch the draw list again and compare pixels, at half a pixel per reference unit.
struct Bounds {
  // The box starts inside out so that the first vertex replaces both corners. An empty list leaves
  // it that way, with an area of 0.
  glm::vec2 min{1e9f}, max{-1e9f};
  float area = 0.0f;
};

// Adds up triangle areas, so overlapping triangles count twice and a correct total also speaks
// against overlap. A plain 200 × 200 quad gives two triangles of 20000, together 40000.
Bounds Measure(const UiDrawList& list) {
  Bounds b;
  // Adding to i, and not subtracting from the unsigned size, keeps an empty list from wrapping
  // round to a huge bound.
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    glm::vec2 p[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = list.vertices[list.indices[i + static_cast<size_t>(k)]].position;
      b.min = glm::min(b.min, p[k]);
      b.max = glm::max(b.max, p[k]);
    }
    glm::vec2 e1 = p[1] - p[0], e2 = p[2] - p[0];
    // Half the cross product of two edges is the triangle's area. Its sign depends on the winding,
    // so abs makes both directions count alike.
    b.area += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
  }
  return b;
}

float AlphaAt(glm::vec2 uv) {
  const UiAtlas& atlas = Canvas::Atlas();
  // Truncation picks the texel the coordinate falls in. A coordinate of exactly 1.0 would give an
  // index one past the end, which the clamp brings back to the last texel.
  int x = std::clamp(static_cast<int>(uv.x * atlas.width), 0, atlas.width - 1);
  int y = std::clamp(static_cast<int>(uv.y * atlas.height), 0, atlas.height - 1);
  // Rows follow one another with four bytes per texel, alpha last. In an atlas 4 wide, texel (2,
  // 1) has its alpha at byte (1 × 4 + 2) × 4 + 3 = 27.
  return atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3] / 255.0f;
}

class ImageTest : public UiFixture {
 protected:
  // 400 × 400 reference units at the centre: pixels 170..370 across, 380..580 down.
  ImageTest() { image = ImageAt("Image", {0.0f, 0.0f}, {400.0f, 400.0f}); }
  Ref<Image> image;
};

// Box and area are both needed. An eighth and a quarter of a turn from the top fill the same 100 ×
// 100 box, but their areas are 5000 and 10000 of the full 40000.
TEST_F(ImageTest, TheFillAmountShowsThatPartOfTheImage) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float area;  // fraction of the full square
    glm::vec2 min, max;
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, 0.25f, {170, 380}, {220, 580}},
      {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, 0.25f, {320, 380}, {370, 580}},
      {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, 0.5f, {170, 480}, {370, 580}},
      {FillMethod::Vertical, FillOrigin::Top, true, 0.5f, 0.5f, {170, 380}, {370, 480}},
      // Radial sweeps from the origin's direction: a quarter from the top clockwise is the
      // top-right quadrant, counter-clockwise the top-left one.
      {FillMethod::Radial360, FillOrigin::Top, true, 0.25f, 0.25f, {270, 380}, {370, 480}},
      {FillMethod::Radial360, FillOrigin::Top, false, 0.25f, 0.25f, {170, 380}, {270, 480}},
      {FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, 0.25f, {170, 480}, {270, 580}},
      {FillMethod::Radial360, FillOrigin::Top, true, 0.125f, 0.125f, {270, 380}, {370, 480}},  // a triangle
      {FillMethod::Radial360, FillOrigin::Top, true, 0.75f, 0.75f, {170, 380}, {370, 580}},    // past half a turn
      {FillMethod::Radial360, FillOrigin::Left, true, 1.0f, 1.0f, {170, 380}, {370, 580}},
      {FillMethod::None, FillOrigin::Left, true, 0.3f, 1.0f, {170, 380}, {370, 580}},  // no fill method: all of it
  };
  for (const Case& c : cases) {
    // All four settings are written for each row, so no row depends on the one before.
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    Bounds b = Measure(canvas->GetDrawList());
    std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                       std::to_string(static_cast<int>(c.origin)) + " amount " + std::to_string(c.amount);
    EXPECT_NEAR(b.area, c.area * 200.0f * 200.0f, 1.0f) << what;
    EXPECT_NEAR(b.min.x, c.min.x, 0.01f) << what;
    EXPECT_NEAR(b.min.y, c.min.y, 0.01f) << what;
    EXPECT_NEAR(b.max.x, c.max.x, 0.01f) << what;
    EXPECT_NEAR(b.max.y, c.max.y, 0.01f) << what;
  }
}

TEST_F(ImageTest, AnEmptyFillDrawsNothingAndAmountsAreClamped) {
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillAmount(0.0f);
  EXPECT_TRUE(canvas->GetDrawList().indices.empty());
  image->SetFillAmount(-3.0f);
  EXPECT_EQ(image->FillAmount(), 0.0f);
  image->SetFillAmount(7.0f);
  EXPECT_EQ(image->FillAmount(), 1.0f);
  // NaN compares false with everything, so a clamp built on comparisons alone can let it through.
  // It has to end up as 0.
  image->SetFillAmount(std::nanf(""));
  EXPECT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(ImageTest, ARoundedRectangleCutsItsCornersFromTheCircle) {
  image->SetShape(ImageShape::RoundedRect);
  image->SetCornerRadius(1000.0f);  // capped at half the short side: a circle
  const UiDrawList& list = canvas->GetDrawList();
  // The area stays that of the full square although a circle is shown, because the corners are cut
  // by the atlas's alpha while the geometry still covers them.
  EXPECT_NEAR(Measure(list).area, 200.0f * 200.0f, 1.0f);
  for (const UiVertex& v : list.vertices) {
    // Exact comparison works here because these positions are whole numbers, which a float holds
    // without rounding.
    bool atCorner = (v.position.x == 170 || v.position.x == 370) && (v.position.y == 380 || v.position.y == 580);
    bool atCentre = v.position == glm::vec2(270, 480);
    if (atCorner) {
      EXPECT_LT(AlphaAt(v.uv), 0.1f) << v.position.x << "," << v.position.y;
    }
    if (atCentre) {
      EXPECT_GT(AlphaAt(v.uv), 0.9f);
    }
  }
}

TEST_F(ImageTest, IconsAreOpaqueInsideAndClearAtTheirCorners) {
  for (ImageShape shape : {ImageShape::Circle, ImageShape::Coin, ImageShape::Key, ImageShape::Lock, ImageShape::Chest}) {
    image->SetShape(shape);
    const UiDrawList& list = canvas->GetDrawList();
    // Stops the test before vertices 0 and 2 are read. They are opposite corners of the single
    // quad, and min and max put them in order whichever way the texture runs.
    ASSERT_EQ(list.vertices.size(), 4u);
    glm::vec2 uvMin = glm::min(list.vertices[0].uv, list.vertices[2].uv);
    glm::vec2 uvMax = glm::max(list.vertices[0].uv, list.vertices[2].uv);
    EXPECT_LT(AlphaAt(uvMin + (uvMax - uvMin) * 0.01f), 0.1f) << static_cast<int>(shape);
    float covered = 0.0f;
    // Samples a 9 × 9 grid from 0.1 to 0.9 of the icon, 81 points in all. An average above 0.15
    // allows for thin shapes but not for a blank one.
    for (int i = 1; i < 10; ++i)
      for (int j = 1; j < 10; ++j) covered += AlphaAt(glm::mix(uvMin, uvMax, glm::vec2(i, j) / 10.0f));
    EXPECT_GT(covered / 81.0f, 0.15f) << static_cast<int>(shape);
  }
}

TEST_F(ImageTest, PreserveAspectKeepsIconsSquare) {
  image->GetRectTransform().SetSizeDelta({800.0f, 400.0f});
  image->SetShape(ImageShape::Coin);
  image->SetPreserveAspect(true);
  Bounds b = Measure(canvas->GetDrawList());
  // 800 × 400 units are 400 × 200 pixels, and the largest square that fits has the short side,
  // 200.
  EXPECT_NEAR(b.max.x - b.min.x, 200.0f, 0.01f);
  EXPECT_NEAR(b.max.y - b.min.y, 200.0f, 0.01f);
}

TEST_F(ImageTest, ColourTintAndGroupAlphaMultiplyIntoTheVertices) {
  image->SetColor({1.0f, 0.5f, 0.25f, 0.8f});
  auto button = image->GetGameObject().AddComponent<Button>();
  // Turning the button off makes the disabled colour the tint, a third factor beside the image's
  // colour and the group's alpha. The group touches alpha only, which comes to 0.8 × 0.5 = 0.4
  // times the tint's own.
  button->SetInteractable(false);
  canvas->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto c = canvas->GetDrawList().vertices.at(0).color;
  glm::vec4 disabled = button->Colors().Disabled;
  EXPECT_NEAR(c.r, 1.0f * disabled.r, 1e-5f);
  EXPECT_NEAR(c.g, 0.5f * disabled.g, 1e-5f);
  EXPECT_NEAR(c.a, 0.8f * disabled.a * 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
