// Flat side views of the catalogue's cars and trailers for the screens (garage items and
// showcase, the chests' podium): a few rounded shapes in the vehicle's colours, nose to the
// right, drawn to fit a rectangle.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/content/CatalogueContent.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class VehicleSilhouette {
 public:
  static engine::Ref<engine::RectTransform> Car(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                                glm::vec2 offset, const CatalogueContent::Car& car);
  static engine::Ref<engine::RectTransform> Trailer(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                                    glm::vec2 offset, const CatalogueContent::Trailer& trailer);
};

}  // namespace game
