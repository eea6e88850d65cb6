// The garage's picture of a car or a trailer: drawn from its own model with hidden faces
// hidden, so two cars of the catalogue give two pictures, each in its own body colour.
#include "game/ui/ModelPreview.h"

#include <gtest/gtest.h>

#include "engine/render/MeshPrimitives.h"
#include "game/content/CarBuilder.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ModelBuilder.h"
#include "game/content/TrailerBuilder.h"

namespace game {
namespace {

constexpr int WIDTH = 160, HEIGHT = 80;

// Pixels of the picture within `tolerance` of `colour` in every channel, lit or not: the
// preview shades a face by at most half its colour.
int PixelsOf(const std::vector<uint8_t>& rgba, glm::vec3 colour) {
  int count = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i + 3] < 255) continue;
    glm::vec3 c(rgba[i], rgba[i + 1], rgba[i + 2]);
    glm::vec3 full = colour * 255.0f;
    float share = glm::dot(c, full) / std::max(glm::dot(full, full), 1.0f);
    if (share > 0.45f && share < 1.05f && glm::length(c - full * share) < 12.0f) ++count;
  }
  return count;
}

std::vector<uint8_t> Picture(const ModelBuilder& model) {
  ModelPreview preview;
  preview.SetModel(model.Build("Model"), 58.0f, 16.0f);
  return preview.Rasterise(WIDTH, HEIGHT);
}

TEST(ModelPreviewTest, EachCarIsDrawnFromItsOwnModelInItsColour) {
  const auto& cars = ContentLibrary::Get().Catalogue().Cars;
  ASSERT_GE(cars.size(), 2u);
  auto first = Picture(CarBuilder::Showroom(cars[0]));
  auto second = Picture(CarBuilder::Showroom(cars[1]));
  ASSERT_EQ(first.size(), static_cast<size_t>(WIDTH * HEIGHT * 4));
  EXPECT_NE(first, second);
  EXPECT_GT(PixelsOf(first, cars[0].Colour), WIDTH * HEIGHT / 10) << "the first car's body";
  EXPECT_GT(PixelsOf(second, cars[1].Colour), WIDTH * HEIGHT / 10) << "the second car's body";
  // The model fills the picture's width or height, with transparent corners around it.
  EXPECT_EQ(first[3], 0);
  EXPECT_EQ(first[first.size() - 1], 0);
}

// A trailer's picture is its own bed with its own load on it.
TEST(ModelPreviewTest, EachTrailerIsDrawnFromItsOwnModelWithItsLoad) {
  const auto& trailers = ContentLibrary::Get().Catalogue().Trailers;
  ASSERT_GE(trailers.size(), 2u);
  std::vector<std::vector<uint8_t>> pictures;
  for (const auto& trailer : trailers) {
    SCOPED_TRACE(trailer.Name);
    pictures.push_back(Picture(TrailerBuilder::Showroom(trailer)));
    EXPECT_GT(PixelsOf(pictures.back(), trailer.Colour), WIDTH * HEIGHT / 50) << "the bed";
    EXPECT_GT(PixelsOf(pictures.back(), trailer.Load.Colour), WIDTH * HEIGHT / 50) << "the load";
  }
  EXPECT_NE(pictures[0], pictures[1]);
}

TEST(ModelPreviewTest, TheNearerPartHidesWhatLiesBehindIt) {
  const glm::vec3 front{1, 0, 0}, back{0, 0, 1};
  // A small blue cube wholly behind a big red one as the viewer sees it, then in front of it.
  for (float z : {-3.0f, 3.0f}) {
    SCOPED_TRACE(z);
    ModelBuilder model;
    model.Box({4, 4, 1}, {0, 0, 0}, front);
    model.Box({1, 1, 1}, {0, 0, z}, back);
    ModelPreview preview;
    preview.SetModel(model.Build("Boxes"), 0.0f, 0.0f);
    auto picture = preview.Rasterise(WIDTH, HEIGHT);
    EXPECT_GT(PixelsOf(picture, front), 1000);
    if (z < 0.0f)
      EXPECT_EQ(PixelsOf(picture, back), 0) << "hidden behind";
    else
      EXPECT_GT(PixelsOf(picture, back), 200) << "seen in front";
  }
}

}  // namespace
}  // namespace game
