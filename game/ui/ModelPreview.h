// A low-poly model drawn on the interface, as the garage's showcase shows a car or a trailer:
// its picture (ModelPicture) at the element's size in the interface atlas. A preview of a model
// shown before in the process, at a size shown before, takes the picture as it was made.
//
//   auto preview = object->AddComponent<ModelPreview>();
//   preview->SetModel(CarBuilder::Showroom(car).Build("Showroom"), 58.0f, 16.0f);
//   ModelPreview::Car("Model", card, {760, 310}, {0, -20}, car);  // the same, placed
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/content/CatalogueContent.h"
#include "game/ui/ModelPicture.h"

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
  void SetModel(const std::shared_ptr<const engine::Mesh>& mesh, float yawDegrees, float pitchDegrees);

  // The picture of `width` × `height` pixels, rows top down, straight alpha.
  std::vector<uint8_t> Rasterise(int width, int height) const;

 protected:
  void Populate(engine::UiMesh& mesh, const engine::UiRect& rect, glm::vec4 color, glm::vec2 pixelsPerUnit) override;

 private:
  static engine::Ref<engine::RectTransform> Placed(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                                   glm::vec2 offset, const ModelBuilder& model);

  std::shared_ptr<ModelPicture> picture;
};

}  // namespace game
