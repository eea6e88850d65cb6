#include "game/render/MatcapShaders.h"

#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace game {

namespace {

const std::vector<std::string> SCENE_KEYWORDS = {"USE_SHADOWS", "USE_DOUBLE_SHADOWS", "FilterOn"};

engine::ShaderPass Pass(std::string lightMode, const std::string& vertex, const std::string& fragment) {
  engine::ShaderPass pass;
  pass.lightMode = std::move(lightMode);
  pass.vertexFile = "matcap/" + vertex + ".vert";
  pass.fragmentFile = "matcap/" + fragment + ".frag";
  return pass;
}

engine::ShaderPass ScenePass(bool transparent) {
  engine::ShaderPass pass = Pass("ForwardBase", "matcap", "matcap");
  pass.keywords = SCENE_KEYWORDS;
  if (transparent) {
    pass.blend = engine::BlendMode::Alpha;
    pass.depthWrite = false;
  }
  return pass;
}

// Casters write their depth as seen from the shadow camera; the atlas has no depth buffer,
// so the minimum blend keeps the nearest, and both faces count.
engine::ShaderPass ShadowCastPass() {
  engine::ShaderPass pass = Pass("", "shadow_cast", "shadow_cast");
  pass.blend = engine::BlendMode::Minimum;
  pass.depthWrite = false;
  pass.cull = engine::CullMode::Off;
  return pass;
}

engine::ShaderPass BloomPass(const std::string& fragment, engine::BlendMode blend = engine::BlendMode::Opaque) {
  engine::ShaderPass pass = Pass("", "fullscreen", fragment);
  pass.blend = blend;
  pass.depthWrite = false;
  pass.depthTest = engine::DepthTest::Always;
  pass.cull = engine::CullMode::Off;
  return pass;
}

// The engine's sky gradient as a scene draw: after the opaque surfaces (its queue), only where
// none of them is (the far plane and the depth test).
engine::ShaderPass SkyPass() {
  engine::ShaderPass pass;
  pass.lightMode = "Skybox";
  pass.vertexFile = "sky.vert";
  pass.fragmentFile = "sky.frag";
  pass.depthWrite = false;
  pass.depthTest = engine::DepthTest::LessEqual;
  pass.cull = engine::CullMode::Off;
  return pass;
}

struct Registered {
  std::shared_ptr<engine::Shader> matcap;
  std::shared_ptr<engine::Shader> matcapTransparent;
};

Registered& Shaders() {
  static Registered shaders = [] {
    Registered made;
    made.matcap = engine::Shader::Register({MatcapShaders::MATCAP, 2000, {ScenePass(false)}});
    made.matcapTransparent = engine::Shader::Register({MatcapShaders::MATCAP_TRANSPARENT, 3000, {ScenePass(true)}});
    engine::Shader::Register({MatcapShaders::SHADOW_CAST, 2000, {ShadowCastPass()}});
    engine::Shader::Register({MatcapShaders::SKY, 2450, {SkyPass()}});
    engine::Shader::Register({MatcapShaders::BLOOM,
                              2000,
                              {BloomPass("bloom_prefilter"), BloomPass("bloom_downsample"),
                               BloomPass("bloom_upsample", engine::BlendMode::Additive), BloomPass("bloom_composite")}});
    return made;
  }();
  return shaders;
}

}  // namespace

void MatcapShaders::Register() { Shaders(); }

std::shared_ptr<engine::Shader> MatcapShaders::StandInFor(const engine::Shader& standard) {
  if (standard.Name() == "Standard/Lit") return Shaders().matcap;
  if (standard.Name() == "Standard/Lit Transparent") return Shaders().matcapTransparent;
  return nullptr;
}

}  // namespace game
