// A low-poly model as the interface's previews show it: its triangles seen from a fixed angle
// and shaded flat under one light, rasterised with a depth buffer into a picture of a given
// size, which is placed in the interface atlas.
//
// Pictures are shared through Of(), one per mesh and angles for as long as the mesh lives, and
// each remembers where it lies in the atlas for each size; so the garage and the chests,
// built again with the HUD on every reload, find their cars seen and drawn by the build
// before instead of seeing and rasterising them again (a mesh from MeshCache lives on from
// one load to the next while each load uses it).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/TextureAtlas.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace game {

class ModelPicture {
 public:
  // `mesh` turned `yawDegrees` about its up axis and seen `pitchDegrees` from above.
  ModelPicture(const engine::Mesh& mesh, float yawDegrees, float pitchDegrees);

  // The picture of `mesh` so turned: the one made before while the mesh lives and has not
  // changed (its Id and version), else a new one.
  static std::shared_ptr<ModelPicture> Of(const std::shared_ptr<const engine::Mesh>& mesh, float yawDegrees,
                                          float pitchDegrees);
  // Pictures Of() holds, for tests.
  static size_t Held();

  // No face turned towards the viewer: nothing to draw.
  bool Empty() const { return faces.empty(); }
  // The picture of `width` × `height` pixels, rows top down, straight alpha.
  std::vector<uint8_t> Rasterise(int width, int height) const;
  // Where the picture of `width` × `height` lies in `atlas`: where it was placed before in the
  // atlas's generation, else rasterised and written into new room, starting the atlas over
  // when it is full (as a glyph that does not fit does). None when it does not fit at all.
  std::optional<engine::AtlasRegion> PlaceIn(engine::TextureAtlas& atlas, int width, int height);

 private:
  struct Face {
    std::array<glm::vec3, 3> corners;  // view space, metres; +z towards the viewer
    glm::vec3 colour;                  // lit
  };
  struct Placement {
    uint64_t generation;
    engine::AtlasRegion region;
  };

  std::vector<Face> faces;
  glm::vec2 low{0.0f}, high{0.0f};  // of the corners in the view plane
  // In the atlas generation of the first, by size; places of an older generation are gone.
  std::vector<Placement> placements;
};

}  // namespace game
