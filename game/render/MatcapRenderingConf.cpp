#include "game/render/MatcapRenderingConf.h"

#include <array>

#include "engine/render/Camera.h"

namespace game {

namespace {

// By slot; slot 0 is the first pass name and slot 1 stays empty.
const std::array<const char*, 7> FURTHER_TAGS = {"Default", "#0", "SRPDEFAULTUNLIT", "Always", "Vertex", "Transparent", "Skybox"};
constexpr int FIRST_FURTHER_SLOT = 2;

}  // namespace

engine::DrawingSettings MatcapRenderingConf::GetPassSettings(const engine::Camera& camera, const engine::SortingSettings&) {
  engine::DrawingSettings drawing("ForwardBase", engine::SortingSettings(camera));
  for (size_t i = 0; i < FURTHER_TAGS.size(); ++i)
    drawing.SetShaderPassName(FIRST_FURTHER_SLOT + static_cast<int>(i), FURTHER_TAGS[i]);
  return drawing;
}

}  // namespace game
