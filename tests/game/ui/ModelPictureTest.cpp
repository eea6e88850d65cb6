// A model's picture is made once per mesh and angles, and written into the atlas once per size
// and atlas content; a changed mesh, a new atlas or one started over gets it made again.
#include "game/ui/ModelPicture.h"

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

namespace game {
namespace {

constexpr int WIDTH = 120, HEIGHT = 60;

// The picture's pixels as `atlas` holds them at `region`.
std::vector<uint8_t> PixelsAt(const engine::TextureAtlas& atlas, const engine::AtlasRegion& region) {
  const auto& data = atlas.Data();
  std::vector<uint8_t> rgba;
  for (int y = region.y; y < region.y + region.height; ++y) {
    auto row = data.rgba.begin() + (static_cast<ptrdiff_t>(y) * data.width + region.x) * 4;
    rgba.insert(rgba.end(), row, row + region.width * 4);
  }
  return rgba;
}

TEST(ModelPictureTest, AMeshSeenAgainTakesThePictureMadeBeforeUntilItChangesOrGoes) {
  std::shared_ptr<engine::Mesh> box = engine::MeshPrimitives::Box({2, 1, 1});
  auto first = ModelPicture::Of(box, 58.0f, 16.0f);
  EXPECT_EQ(ModelPicture::Of(box, 58.0f, 16.0f), first);
  EXPECT_NE(ModelPicture::Of(box, 30.0f, 16.0f), first) << "another angle";
  EXPECT_NE(ModelPicture::Of(engine::MeshPrimitives::Box({2, 1, 1}), 58.0f, 16.0f), first) << "another mesh alike";

  size_t held = ModelPicture::Held();
  box->RecalculateNormals();  // a change: the version moves
  auto changed = ModelPicture::Of(box, 58.0f, 16.0f);
  EXPECT_NE(changed, first);
  box.reset();
  ModelPicture::Of(engine::MeshPrimitives::Box(), 0.0f, 0.0f);
  EXPECT_LT(ModelPicture::Held(), held) << "the pictures of a mesh that is gone are let go";
}

TEST(ModelPictureTest, ThePictureIsWrittenOncePerSizeAndAtlasContent) {
  auto picture = ModelPicture::Of(engine::MeshPrimitives::Box({2, 1, 1}), 58.0f, 16.0f);
  auto expected = picture->Rasterise(WIDTH, HEIGHT);
  engine::TextureAtlas atlas;
  auto placed = picture->PlaceIn(atlas, WIDTH, HEIGHT);
  ASSERT_TRUE(placed);
  EXPECT_EQ(PixelsAt(atlas, *placed), expected);

  uint64_t version = atlas.Data().version;
  auto again = picture->PlaceIn(atlas, WIDTH, HEIGHT);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->x, placed->x);
  EXPECT_EQ(again->y, placed->y);
  EXPECT_EQ(atlas.Data().version, version) << "nothing written again";

  auto smaller = picture->PlaceIn(atlas, WIDTH / 2, HEIGHT / 2);
  ASSERT_TRUE(smaller);
  EXPECT_NE(smaller->x, placed->x);
  EXPECT_EQ(PixelsAt(atlas, *smaller), picture->Rasterise(WIDTH / 2, HEIGHT / 2));

  // Started over, or another atlas where the first one's place would be empty.
  atlas.Reset();
  auto reset = picture->PlaceIn(atlas, WIDTH, HEIGHT);
  ASSERT_TRUE(reset);
  EXPECT_EQ(PixelsAt(atlas, *reset), expected);
  engine::TextureAtlas other;
  auto elsewhere = picture->PlaceIn(other, WIDTH, HEIGHT);
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(PixelsAt(other, *elsewhere), expected);
}

}  // namespace
}  // namespace game
