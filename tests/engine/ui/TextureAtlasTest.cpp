// The interface atlas starts as a strip and, each time it is full, becomes the square, grows
// once and then starts over, keeping its white block and shapes and placing anything that
// fits in a square.
#include "engine/ui/TextureAtlas.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Fills the atlas with blocks until one no longer fits.
void Fill(TextureAtlas& atlas) {
  while (atlas.Allocate(60, 60)) {
  }
}

TEST(TextureAtlasTest, AStripBecomesTheSquareThenGrowsOnceThenStartsOver) {
  TextureAtlas atlas;
  struct Step {
    int width, height;
  } sizes[] = {{TextureAtlas::INITIAL_SIZE, TextureAtlas::INITIAL_ROWS},
               {TextureAtlas::INITIAL_SIZE, TextureAtlas::INITIAL_SIZE},
               {TextureAtlas::MAX_SIZE, TextureAtlas::MAX_SIZE},
               {TextureAtlas::MAX_SIZE, TextureAtlas::MAX_SIZE}};
  uint64_t generation = 0;
  for (const Step& step : sizes) {
    SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
    EXPECT_EQ(atlas.Data().width, step.width);
    EXPECT_EQ(atlas.Data().height, step.height);
    EXPECT_EQ(atlas.Data().rgba.size(), static_cast<size_t>(step.width) * step.height * 4);
    EXPECT_NE(atlas.Generation(), generation);
    generation = atlas.Generation();
    AtlasRegion white{static_cast<int>(atlas.WhiteTexel().x), static_cast<int>(atlas.WhiteTexel().y), 1, 1};
    EXPECT_EQ(atlas.Data().rgba[(static_cast<size_t>(white.y) * step.width + white.x) * 4 + 3], 255);
    AtlasRegion coin = atlas.ShapeRegion(ImageShape::Coin);
    EXPECT_EQ(coin.width, TextureAtlas::SHAPE_SIZE);
    Fill(atlas);
    atlas.Reset();
  }
}

TEST(TextureAtlasTest, WhatIsTooTallForTheStripFitsAfterOneReset) {
  TextureAtlas atlas;
  EXPECT_FALSE(atlas.Allocate(1000, 512)) << "a picture as tall as the garage's";
  atlas.Reset();
  EXPECT_TRUE(atlas.Allocate(1000, 512));
}

}  // namespace
}  // namespace engine
