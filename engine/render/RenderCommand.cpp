/*
 * Turns a render command into one line of text for recordings: std::visit picks the Describer
 * overload for the command's type, and small helpers format vectors, rectangles and numbers. The
 * text is built from the command alone, so a draw has to be described while its span still points
 * at live items.
 */
#include "engine/render/RenderCommand.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

std::string Vec(glm::vec4 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
  return s.str();
}

std::string RectText(Rect r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
  return s.str();
}

// A stream drops trailing zeros, which std::to_string would keep: 1.0f reads "1", not "1.000000".
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Needs an overload for every alternative of RenderCommand; a new command type without one does
// not compile.
struct Describer {
  std::string operator()(const GetTemporaryRTCommand& c) const {
    // Only R8 is named among the colour formats. A 512x256 R8 target with 16 depth bits reads
    // "GetTemporaryRT _ShadowMap 512x256 R8 depth 16 bilinear".
    return "GetTemporaryRT " + Shader::IdToName(c.id) + " " + std::to_string(c.descriptor.width) + "x" +
           std::to_string(c.descriptor.height) + (c.descriptor.colorFormat == RenderTextureFormat::R8 ? " R8" : "") +
           " depth " + std::to_string(c.descriptor.depthBufferBits) +
           (c.filter == FilterMode::Point ? " point" : " bilinear");
  }
  std::string operator()(const ReleaseTemporaryRTCommand& c) const { return "ReleaseTemporaryRT " + Shader::IdToName(c.id); }
  std::string operator()(const SetRenderTargetCommand& c) const { return "SetRenderTarget " + c.target.Describe(); }
  std::string operator()(const ClearRenderTargetCommand& c) const {
    std::string what = c.clearDepth && c.clearColor ? "depth colour" : c.clearDepth ? "depth" : c.clearColor ? "colour" : "nothing";
    // Values appear only for what is cleared: depth 1 alone gives "ClearRenderTarget depth 1", and
    // neither flag gives "ClearRenderTarget nothing".
    return "ClearRenderTarget " + what + (c.clearColor ? " " + Vec(c.color) : "") + (c.clearDepth ? " " + Num(c.depth) : "");
  }
  std::string operator()(const SetGlobalFloatCommand& c) const { return "SetGlobalFloat " + Shader::IdToName(c.id) + " " + Num(c.value); }
  std::string operator()(const SetGlobalVectorCommand& c) const { return "SetGlobalVector " + Shader::IdToName(c.id) + " " + Vec(c.value); }
  // The matrix values are left out of the line, so two different matrices under one name read the
  // same.
  std::string operator()(const SetGlobalMatrixCommand& c) const { return "SetGlobalMatrix " + Shader::IdToName(c.id); }
  std::string operator()(const SetGlobalTextureCommand& c) const {
    return "SetGlobalTexture " + Shader::IdToName(c.id) + " " + c.texture.Describe();
  }
  std::string operator()(const SetKeywordCommand& c) const {
    return std::string(c.enabled ? "EnableKeyword " : "DisableKeyword ") + Shader::IdToName(c.keyword);
  }
  std::string operator()(const SetViewportCommand& c) const { return "SetViewport " + RectText(c.rect); }
  std::string operator()(const SetScissorCommand& c) const {
    return c.enabled ? "EnableScissorRect " + RectText(c.rect) : "DisableScissorRect";
  }
  std::string operator()(const BlitCommand& c) const {
    std::string line = "Blit " + c.source.Describe() + " -> " + c.destination.Describe();
    // The pass is printed as recorded, so the material's default shows as -1.
    if (c.material) line += " with " + c.material->GetShader()->Name() + " pass " + std::to_string(c.pass);
    return line;
  }
  std::string operator()(const SampleCommand& c) const { return (c.begin ? "BeginSample " : "EndSample ") + c.name; }
  std::string operator()(const SetupCameraCommand& c) const {
    return "SetupCamera " + (c.camera && c.camera->IsAlive() ? c.camera->Name() : std::string("?"));
  }
  std::string operator()(const DrawRenderersCommand& c) const {
    std::string line = "DrawRenderers " + std::to_string(c.items.size());
    for (auto& item : c.items) line += " " + (item.mesh ? item.mesh->name : std::string("?"));
    return line;
  }
  std::string operator()(const DrawCanvasesCommand& c) const {
    // No camera at all means the screen overlays, while a camera that is no longer alive reads
    // "?".
    std::string who = c.camera ? (c.camera->IsAlive() ? c.camera->Name() : std::string("?")) : std::string("overlay");
    return "DrawCanvases " + who + " " + std::to_string(c.lists.size());
  }
};

}  // namespace

std::string DescribeCommand(const RenderCommand& command) { return std::visit(Describer{}, command); }

}  // namespace engine
