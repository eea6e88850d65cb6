// A low-poly model drawn on the interface, as the garage's showcase shows a car: its
// triangles seen from a fixed angle and shaded flat under one light, rasterised with a depth
// buffer into a picture of the element's size in the interface atlas. The picture is made
// again only when the model, the element's size or the atlas changes.
//
//   auto preview = object->AddComponent<ModelPreview>();
//   preview->SetModel(*CarBuilder::Showroom(car).Build("Showroom"), 58.0f, 16.0f);
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextureAtlas.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace game {

class ModelPreview : public engine::Graphic {
 public:
  // Picture sides are capped so that one preview never takes the atlas.
  static constexpr int MAX_WIDTH = 1024;
  static constexpr int MAX_HEIGHT = 512;

  // Shows `mesh` turned `yawDegrees` about its up axis and seen `pitchDegrees` from above.
  void SetModel(const engine::Mesh& mesh, float yawDegrees, float pitchDegrees);

  // The picture of `width` × `height` pixels, rows top down, straight alpha.
  std::vector<uint8_t> Rasterise(int width, int height) const;

 protected:
  void Populate(engine::UiMesh& mesh, const engine::UiRect& rect, glm::vec4 color, glm::vec2 pixelsPerUnit) override;

 private:
  struct Face {
    std::array<glm::vec3, 3> corners;  // view space, metres; +z towards the viewer
    glm::vec3 colour;                  // lit
  };

  std::vector<Face> faces;
  glm::vec2 low{0.0f}, high{0.0f};  // of the corners in the view plane
  // Where the picture lies in the atlas, for which atlas generation and size.
  engine::AtlasRegion placed;
  uint64_t placedGeneration = 0;
  uint64_t placedVersion = 0;
  bool isPlaced = false;
};

}  // namespace game
