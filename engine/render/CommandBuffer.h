// A list of rendering commands recorded now and played when a render context executes the
// buffer and submits. Buffers are kept and cleared after each execution, so recording
// reuses their storage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderCommand.h"

namespace engine {

class CommandBuffer {
 public:
  CommandBuffer() = default;
  explicit CommandBuffer(std::string name) : name(std::move(name)) {}

  std::string name;

  // From the moment it is played the target is also the global texture of the same id, so
  // shaders sample it by that name.
  void GetTemporaryRT(int id, const RenderTargetDescriptor& descriptor, FilterMode filter = FilterMode::Point);
  void GetTemporaryRT(int id, int width, int height, int depthBufferBits = 0, FilterMode filter = FilterMode::Point,
                      RenderTextureFormat format = RenderTextureFormat::Default);
  void ReleaseTemporaryRT(int id);
  void SetRenderTarget(const RenderTargetIdentifier& target);
  void ClearRenderTarget(bool clearDepth, bool clearColor, glm::vec4 color, float depth = 1.0f);
  void SetGlobalFloat(int id, float value);
  void SetGlobalVector(int id, glm::vec4 value);
  void SetGlobalMatrix(int id, const glm::mat4& value);
  void SetGlobalTexture(int id, const RenderTargetIdentifier& texture);
  void EnableShaderKeyword(const std::string& keyword);
  void DisableShaderKeyword(const std::string& keyword);
  void SetViewport(Rect pixels);
  void EnableScissorRect(Rect pixels);
  void DisableScissorRect();
  // A full-target draw of `source` into `destination`; without a material a plain copy.
  void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
            std::shared_ptr<Material> material = nullptr, int pass = -1);
  void BeginSample(const std::string& sampleName);
  void EndSample(const std::string& sampleName);
  void Clear() { commands.clear(); }

  const std::vector<RenderCommand>& Commands() const { return commands; }

 private:
  std::vector<RenderCommand> commands;
};

}  // namespace engine
