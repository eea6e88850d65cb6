// The scene's ambient and fog colours.
#include "game/objects/AmbientColor.h"

#include "engine/render/RenderSettings.h"

namespace game {

void AmbientColor::ChangeColorImmediate(glm::vec4 ambient, glm::vec4 fog) {
  engine::RenderSettings::SetAmbientLight(ambient);
  engine::RenderSettings::SetFogColor(fog);
}

void AmbientColor::Awake() { ChangeColorImmediate(color, colorFog); }

}  // namespace game
