/*
 * Records rendering work as a list of command values instead of doing it: each method appends to
 * `commands`, so call order is the order kept. Targets, textures and shader properties are named
 * by ids or identifiers, and nothing here checks that an id was allocated or is still in use. A
 * caller therefore has to record a temporary target before the commands that use it, and its
 * release after them.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/Shader.h"

namespace engine {

void CommandBuffer::GetTemporaryRT(int id, const RenderTargetDescriptor& descriptor, FilterMode filter) {
  commands.emplace_back(GetTemporaryRTCommand{id, descriptor, filter});
}

void CommandBuffer::GetTemporaryRT(int id, int width, int height, int depthBufferBits, FilterMode filter,
                                   RenderTextureFormat format) {
  // Packs the loose arguments into a descriptor, so both overloads record the same command; note
  // that the format comes before the depth bits there.
  GetTemporaryRT(id, RenderTargetDescriptor{width, height, format, depthBufferBits}, filter);
}

// Only records the release; commands already in the list are not affected.
void CommandBuffer::ReleaseTemporaryRT(int id) { commands.emplace_back(ReleaseTemporaryRTCommand{id}); }

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target) {
  commands.emplace_back(SetRenderTargetCommand{target});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, glm::vec4 color, float depth) {
  commands.emplace_back(ClearRenderTargetCommand{clearDepth, clearColor, color, depth});
}

void CommandBuffer::SetGlobalFloat(int id, float value) { commands.emplace_back(SetGlobalFloatCommand{id, value}); }
void CommandBuffer::SetGlobalVector(int id, glm::vec4 value) { commands.emplace_back(SetGlobalVectorCommand{id, value}); }

void CommandBuffer::SetGlobalMatrix(int id, const glm::mat4& value) {
  commands.emplace_back(SetGlobalMatrixCommand{id, value});
}

void CommandBuffer::SetGlobalTexture(int id, const RenderTargetIdentifier& texture) {
  commands.emplace_back(SetGlobalTextureCommand{id, texture});
}

void CommandBuffer::EnableShaderKeyword(const std::string& keyword) {
  // The keyword's name becomes an id through the same table as property names, so enabling and
  // disabling one keyword yield the same id, with only the flag differing.
  commands.emplace_back(SetKeywordCommand{Shader::PropertyToId(keyword), true});
}

void CommandBuffer::DisableShaderKeyword(const std::string& keyword) {
  commands.emplace_back(SetKeywordCommand{Shader::PropertyToId(keyword), false});
}

void CommandBuffer::SetViewport(Rect pixels) { commands.emplace_back(SetViewportCommand{pixels}); }
void CommandBuffer::EnableScissorRect(Rect pixels) { commands.emplace_back(SetScissorCommand{true, pixels}); }
// Shares the command type of EnableScissorRect; the flag is false and the rectangle is empty.
void CommandBuffer::DisableScissorRect() { commands.emplace_back(SetScissorCommand{false, {}}); }

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         std::shared_ptr<Material> material, int pass) {
  // The material pointer is taken by value and moved on, so the caller's own pointer stays valid.
  commands.emplace_back(BlitCommand{source, destination, std::move(material), pass});
}

// Begin and end share one command type, told apart by the flag; pairing them under the same name
// is up to the caller.
void CommandBuffer::BeginSample(const std::string& sampleName) { commands.emplace_back(SampleCommand{sampleName, true}); }
void CommandBuffer::EndSample(const std::string& sampleName) { commands.emplace_back(SampleCommand{sampleName, false}); }

}  // namespace engine
