/*
 * Copies the camera's position and forward axis at construction, so later camera movement does not
 * reach the settings, and keeps the pass tags in a fixed array whose slot 0 the constructor fills.
 */
#include "engine/render/DrawingSettings.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

SortingSettings::SortingSettings(const Camera& camera)
    : cameraPosition(camera.GetTransform().Position()), cameraForward(camera.GetTransform().Forward()) {}

DrawingSettings::DrawingSettings(const std::string& firstPassName, SortingSettings sorting)
    : sortingSettings(sorting) {
  passNames[0] = firstPassName;
}

void DrawingSettings::SetShaderPassName(int index, const std::string& lightMode) {
  // Tested before the cast, because a negative index would become a huge size_t.
  if (index < 0 || index >= MAX_PASS_NAMES) throw std::out_of_range("no shader pass slot " + std::to_string(index));
  passNames[static_cast<size_t>(index)] = lightMode;
}

const std::string& DrawingSettings::GetShaderPassName(int index) const {
  if (index < 0 || index >= MAX_PASS_NAMES) throw std::out_of_range("no shader pass slot " + std::to_string(index));
  return passNames[static_cast<size_t>(index)];
}

}  // namespace engine
