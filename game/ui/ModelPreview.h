// A low-poly model drawn on the interface, as the garage's showcase shows a car or a trailer: its
// triangles seen from a fixed angle and shaded flat under one light, rasterised with a depth
// buffer into a picture of the element's size in the interface atlas. The picture is made
// again only when the model, the element's size or the atlas changes.
//
//   auto preview = object->AddComponent<ModelPreview>();
//   preview->SetModel(*CarBuilder::Showroom(car).Build("Showroom"), 58.0f, 16.0f);
//   ModelPreview::Car("Model", card, {760, 310}, {0, -20}, car);  // the same, placed
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextureAtlas.h"
#include "game/content/CatalogueContent.h"

namespace engine {
class Mesh;
class RectTransform;
}  // namespace engine

namespace game {

class ModelBuilder;

class ModelPreview : public engine::Graphic {
 public:
  // Picture sides are capped so that one preview never takes the atlas.
  static constexpr int MAX_WIDTH = 1024;
  static constexpr int MAX_HEIGHT = 512;

  // Degrees a car is turned towards the viewer from a side view, and seen from above.
  static constexpr float CAR_YAW = 58.0f;
  static constexpr float CAR_PITCH = 16.0f;

  // An element of `size` at `offset` from the middle of `parent` showing the model the game
  // drives as `car`, seen from ahead and above on its right.
  static engine::Ref<engine::RectTransform> Car(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                                glm::vec2 offset, const CatalogueContent::Car& car);
  // The same for the model the game tows as `trailer`, loaded, turned as a car is.
  static engine::Ref<engine::RectTransform> Trailer(const std::string& name, engine::Transform& parent,
                                                    glm::vec2 size, glm::vec2 offset,
                                                    const CatalogueContent::Trailer& trailer);

  // Shows `mesh` turned `yawDegrees` about its up axis and seen `pitchDegrees` from above.
  void SetModel(const engine::Mesh& mesh, float yawDegrees, float pitchDegrees);

  // The picture of `width` × `height` pixels, rows top down, straight alpha.
  std::vector<uint8_t> Rasterise(int width, int height) const;

 protected:
  void Populate(engine::UiMesh& mesh, const engine::UiRect& rect, glm::vec4 color, glm::vec2 pixelsPerUnit) override;

 private:
  static engine::Ref<engine::RectTransform> Placed(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                                   glm::vec2 offset, const ModelBuilder& model);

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
