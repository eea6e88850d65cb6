// The shaders of the matcap pipeline, declared to the engine's shader registry under the
// names its materials are made from, and the matcap stand-ins for the standard lit shaders.
#pragma once

#include <memory>

namespace engine {
class Shader;
}  // namespace engine

namespace game {

class MatcapShaders {
 public:
  static constexpr const char* SHADOW_CAST = "MyShader/Ex008 - ShadowMap Cast";
  // Passes 0 to 3: bright-pass downsample, downsample, additive upsample, composite.
  static constexpr const char* BLOOM = "MyShader/Bloom";
  static constexpr const char* MATCAP = "MyShader/Matcap";
  static constexpr const char* MATCAP_TRANSPARENT = "MyShader/Matcap Transparent";
  // The sky gradient behind everything else, in a "Skybox" pass the pipeline draws.
  static constexpr const char* SKY = "MyShader/Sky";

  // Declares them once for the process; later calls do nothing.
  static void Register();
  // The matcap shader that draws what `standard` would, or nullptr when it has none.
  static std::shared_ptr<engine::Shader> StandInFor(const engine::Shader& standard);
};

}  // namespace game
