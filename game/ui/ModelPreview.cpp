/*
 * Puts a car or trailer model on the interface as one textured quad. The static builders make a
 * centred element, attach the preview to it and hand over the mesh built from the catalogue entry.
 * SetModel then takes the shared picture for that mesh and pair of angles, and Populate asks that
 * picture for its place in the atlas at the element's size. Until SetModel has run there is no
 * picture, so nothing is drawn.
 */
#include "game/ui/ModelPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPolygon.h"
#include "game/content/CarBuilder.h"
#include "game/content/TrailerBuilder.h"
#include "game/ui/UiFactory.h"

namespace game {

engine::Ref<engine::RectTransform> ModelPreview::Car(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                                     glm::vec2 offset, const CatalogueContent::Car& car) {
  return Placed(name, parent, size, offset, CarBuilder::Showroom(car));
}

engine::Ref<engine::RectTransform> ModelPreview::Trailer(const std::string& name, engine::Transform& parent,
                                                         glm::vec2 size, glm::vec2 offset,
                                                         const CatalogueContent::Trailer& trailer) {
  return Placed(name, parent, size, offset, TrailerBuilder::Showroom(trailer));
}

engine::Ref<engine::RectTransform> ModelPreview::Placed(const std::string& name, engine::Transform& parent,
                                                        glm::vec2 size, glm::vec2 offset, const ModelBuilder& model) {
  auto place = UiFactory::Place(name, parent, {.Anchor = UiFactory::CENTER, .Size = size, .Offset = offset});
  auto preview = place->GetGameObject().AddComponent<ModelPreview>();
  preview->SetModel(model.Build("Showroom"), CAR_YAW, CAR_PITCH);
  // Otherwise the preview would count as a target for presses and could keep them from what it
  // decorates.
  preview->SetRaycastTarget(false);
  return place;
}

void ModelPreview::SetModel(const std::shared_ptr<const engine::Mesh>& mesh, float yawDegrees, float pitchDegrees) {
  picture = ModelPicture::Of(mesh, yawDegrees, pitchDegrees);
  MarkChanged();
}

// Without a picture the result is still a full buffer of transparent pixels, 4 bytes each: 2 × 3
// gives 24 zeros. Negative sides count as 0.
std::vector<uint8_t> ModelPreview::Rasterise(int width, int height) const {
  if (picture) return picture->Rasterise(width, height);
  return std::vector<uint8_t>(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4, 0);
}

void ModelPreview::Populate(engine::UiMesh& mesh, const engine::UiRect& rect, glm::vec4 color, glm::vec2) {
  // Whole pixels, capped: an element 1500 wide gets a picture of 1024, drawn centred at that width
  // and not stretched.
  int width = std::clamp(static_cast<int>(std::lround(rect.Width())), 0, MAX_WIDTH);
  int height = std::clamp(static_cast<int>(std::lround(rect.Height())), 0, MAX_HEIGHT);
  if (!picture || picture->Empty() || width == 0 || height == 0) return;
  auto placed = picture->PlaceIn(mesh.Atlas(), width, height);
  if (!placed) return;
  // The picture's pixels on the screen's, centred in the element.
  glm::vec2 half(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
  engine::UiRect shown{rect.Center() - half, rect.Center() + half};
  // Picture rows run top down while the interface's y grows upwards, so the quad's low corner
  // takes the region's bottom edge; without the swap the model would stand on its head.
  mesh.Add(engine::UiPolygon::Quad(shown, {placed->x, placed->y + placed->height}, {placed->x + placed->width, placed->y}),
           color);
}

}  // namespace game
