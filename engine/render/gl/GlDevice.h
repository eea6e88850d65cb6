// The OpenGL 3.3 core backend. Needs a current context (made by the window platform) for its
// whole life; draws sorted draw items from per-mesh buffers and compiled pass programs, with
// no error queries in the draw path.
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/RenderDevice.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlRenderTargets.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiPass.h"

namespace engine {

struct ShaderPass;

class GlDevice : public RenderDevice {
 public:
  // `screenSize` reports the drawable size of the window in pixels.
  explicit GlDevice(std::function<glm::ivec2()> screenSize);
  ~GlDevice() override;

  // "OpenGL 4.5 (Core Profile) Mesa ... / llvmpipe ...", for the log.
  static std::string Describe();

  glm::ivec2 ScreenSize() const override { return screenSize(); }
  void BeginFrame() override;
  void Execute(const RenderCommand& command, const ShaderGlobals& globals) override;
  void EndFrame() override;
  void WaitIdle() override;
  bool ReadScreen(std::vector<uint8_t>& rgba, glm::ivec2& size) override;

 private:
  struct Visitor;
  struct Bound {
    GLuint fbo = 0;
    glm::ivec2 size{0};
    GLuint colorTexture = 0;  // 0 for the screen
  };

  Bound Resolve(const RenderTargetIdentifier& target);
  GLuint TextureOf(const RenderTargetIdentifier& target);
  void Bind(const Bound& target);
  void ApplyPass(const ShaderPass& pass);
  void BindMaterial(GlProgram& program, const Material& material, const ShaderGlobals& globals);
  void DrawItems(const DrawRenderersCommand& command, const ShaderGlobals& globals);
  void Blit(const BlitCommand& command, const ShaderGlobals& globals);

  std::function<glm::ivec2()> screenSize;
  GlMeshCache meshes;
  GlTextureCache textures;
  GlRenderTargets targets;
  GlProgramCache programs;
  GlUiPass ui;
  GLuint emptyVao = 0;
  long frame = 0;
  Bound current;
  std::shared_ptr<RenderTexture> cameraTarget;
  const ShaderPass* appliedPass = nullptr;
};

}  // namespace engine
