/*
 * Queues a frame's commands and plays them in order on the device. Cull turns the frame's
 * renderers into a visible list, DrawRenderers turns that list into sorted draw items, and the
 * other recording calls append to the same queue. Neither the device nor the shader globals see a
 * command before Submit. Queued draws hold spans into pooled lists, which Submit releases for
 * reuse after playing. BeginFrame has to come first: until then Cull finds nothing and
 * DrawCanvases queues nothing.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingParameters.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

namespace {

const int MATRIX_V = Shader::PropertyToId("_MatrixV");
const int MATRIX_P = Shader::PropertyToId("_MatrixP");
const int MATRIX_VP = Shader::PropertyToId("_MatrixVP");
const int MATRIX_INV_VP = Shader::PropertyToId("_MatrixInvVP");
const int CAMERA_POS = Shader::PropertyToId("_WorldSpaceCameraPos");

// True when the box lies wholly outside one of the six clip planes.
bool OutsideFrustum(const glm::mat4& worldToClip, const Bounds& box) {
  // Works in clip space, where a visible point has x, y and z between -w and w, so no divide is
  // needed. A box past a corner of the frustum can have no single plane with all 8 corners behind
  // it; it is then kept, which costs a draw but loses nothing visible.
  glm::vec3 lo = box.Min(), hi = box.Max();
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: i = 5 gives hi.x, lo.y, hi.z.
    glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    glm::vec4 c = worldToClip * glm::vec4(corner, 1.0f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  for (int n : outside)
    if (n == 8) return true;
  return false;
}

// How far along `up` the renderer's mesh reaches down: its lowest vertex. Not its bounds: a
// spinning wheel's box turns with it and reaches well below the tyre.
float Lowest(const VisibleRenderer& v, glm::vec3 up) {
  // Taking up into mesh space once leaves one dot product per vertex, and the translation's share
  // is added at the end. Cull skips meshes without vertices, so the starting maximum does not
  // survive.
  glm::vec3 local = glm::transpose(glm::mat3(v.localToWorld)) * up;
  float lowest = std::numeric_limits<float>::max();
  for (const glm::vec3& vertex : v.mesh->Vertices()) lowest = std::min(lowest, glm::dot(local, vertex));
  return lowest + glm::dot(up, glm::vec3(v.localToWorld[3]));
}

// The limit of 0.5 is the cosine of 60 degrees: a root tilted by 30 degrees keeps its own axis,
// one tilted by 80 gets the level one.
glm::vec3 UpOf(const VisibleRenderer& v) {
  glm::vec3 up = v.renderer->GetTransform().Root().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  // A root on its side or upside down has no ground under its up axis; the level one serves.
  return up.y < 0.5f ? glm::vec3(0.0f, 1.0f, 0.0f) : up;
}

// The shadow of all casters under one root lands on the plane under the lowest of them,
// square to the root's own up axis: a car on a slope has its wheels on the slope, and a
// level plane through its lowest wheel would cut into the road ahead of it and float over
// the road behind.
void SetShadowPlanes(std::vector<VisibleRenderer>& visible) {
  for (auto& v : visible) {
    if (!v.renderer->castShadows) continue;
    const Transform* root = &v.renderer->GetTransform().Root();
    glm::vec3 up = UpOf(v);
    float lowest = Lowest(v, up);
    for (auto& other : visible)
      if (&other != &v && other.renderer->castShadows && &other.renderer->GetTransform().Root() == root)
        lowest = std::min(lowest, Lowest(other, up));
    // Points p on the plane satisfy dot(up, p) = lowest. Casters under one root share up and the
    // minimum, so they all get the same plane.
    v.shadowPlane = glm::vec4(up, lowest);
  }
}

int FirstMatchingPass(const Shader& shader, const DrawingSettings& drawing) {
  // Slot order decides, not the order of passes in the shader. An empty slot is skipped and does
  // not end the search.
  for (int slot = 0; slot < DrawingSettings::MAX_PASS_NAMES; ++slot) {
    const std::string& name = drawing.GetShaderPassName(slot);
    if (name.empty()) continue;
    if (int pass = shader.FindPass(name); pass >= 0) return pass;
  }
  return -1;
}

// Packs the criteria so that a smaller key draws first: queue in bits 51 to 63, distance in 27 to
// 50, shader in 15 to 26, material in 0 to 14. Higher fields outweigh lower ones, and each value
// is clamped or masked so it cannot spill into its neighbour.
uint64_t SortKey(const DrawItem& item, int queue, float distance, SortingCriteria criteria) {
  uint64_t key = 0;
  if (HasCriteria(criteria, SortingCriteria::RenderQueue)) key = static_cast<uint64_t>(std::clamp(queue, 0, 8191)) << 51;
  if (HasCriteria(criteria, SortingCriteria::BackToFront)) {
    auto near = static_cast<uint64_t>(std::clamp(distance * 64.0f, 0.0f, 16777215.0f));
    // Inverted so that farther comes first: distance 10 gives 16777215 - 640, distance 20 the
    // smaller 16777215 - 1280.
    key |= (16777215u - near) << 27;
  } else if (HasCriteria(criteria, SortingCriteria::QuantizedFrontToBack)) {
    // Coarse buckets, finer near the camera, so state changes still group within a bucket.
    auto bucket = static_cast<uint64_t>(std::clamp(std::sqrt(std::max(distance, 0.0f)) * 8.0f, 0.0f, 255.0f));
    // Distance 4 falls in bucket 16 and distance 100 in bucket 80; from about 1016 units on, all
    // share bucket 255.
    key |= bucket << 43;
  }
  if (HasCriteria(criteria, SortingCriteria::OptimizeStateChanges)) {
    key |= (item.material->GetShader()->Id() & 0xFFF) << 15;
    key |= (item.material->Id() & 0x7FFF);
  }
  return key;
}

}  // namespace

RenderContext::RenderContext(RenderDevice& device, ShaderGlobals& globals) : device(device), globals(globals) {}

void RenderContext::BeginFrame(const std::vector<MeshRenderer*>& frameRenderers, const std::vector<CanvasDraw>& frameCanvases,
                               const UiAtlas* frameAtlas) {
  // Only the addresses are kept, so both vectors have to outlive the frame's Cull and DrawCanvases
  // calls.
  renderers = &frameRenderers;
  canvases = &frameCanvases;
  atlas = frameAtlas;
  drawCount = 0;
}

CullingResults RenderContext::Cull(const CullingParameters& parameters) {
  CullingResults results;
  Cull(parameters, results);
  return results;
}

void RenderContext::Cull(const CullingParameters& parameters, CullingResults& results) {
  results.visibleRenderers.clear();
  results.cameraPosition = parameters.position;
  if (!renderers) return;
  glm::mat4 worldToClip = parameters.projection * parameters.worldToCamera;
  bool anyCaster = false;
  for (MeshRenderer* r : *renderers) {
    if (!r->IsAlive() || !r->IsActiveAndEnabled()) continue;
    int layer = r->GetGameObject().Layer();
    if (!(parameters.cullingMask & (1u << (layer & 31)))) continue;
    const Mesh* mesh = r->GetMesh();
    if (!mesh || mesh->VertexCount() == 0) continue;
    glm::mat4 matrix = r->GetTransform().LocalToWorldMatrix();
    Bounds world = mesh->GetBounds().Transformed(matrix);
    // Casters stay even out of view: their shadow may reach into it, and their lowest point counts
    // for the plane shared under their root.
    if (OutsideFrustum(worldToClip, world) && !r->castShadows) continue;
    float distance = glm::dot(world.Center() - parameters.position, parameters.forward);
    results.visibleRenderers.push_back({r, mesh, matrix, world.Center(), distance, layer, {0.0f, 1.0f, 0.0f, 0.0f}});
    anyCaster |= r->castShadows;
  }
  if (anyCaster) SetShadowPlanes(results.visibleRenderers);
}

void RenderContext::SetupCameraProperties(const Camera& camera, bool) {
  // The matrices are taken now, so moving the camera before Submit does not alter this set-up.
  queued.emplace_back(SetupCameraCommand{&camera, camera.WorldToCameraMatrix(), camera.ProjectionMatrix(),
                                         camera.GetTransform().Position(), camera.targetTexture});
}

std::vector<DrawItem>& RenderContext::NextDrawList() {
  // Growing the outer vector moves the inner ones but not their heap buffers, so spans queued
  // earlier stay valid.
  if (drawListsUsed == drawLists.size()) drawLists.emplace_back();
  auto& list = drawLists[drawListsUsed++];
  list.clear();
  return list;
}

void RenderContext::DrawRenderers(const CullingResults& results, const DrawingSettings& drawing,
                                  const FilteringSettings& filtering) {
  itemScratch.clear();
  sortScratch.clear();
  const SortingSettings& sorting = drawing.sortingSettings;
  for (const VisibleRenderer& v : results.visibleRenderers) {
    if (!(filtering.layerMask & (1u << (v.layer & 31)))) continue;
    const auto& materials = v.renderer->sharedMaterials;
    if (materials.empty()) continue;
    float distance = glm::dot(v.center - sorting.cameraPosition, sorting.cameraForward);
    for (int s = 0; s < v.mesh->SubMeshCount(); ++s) {
      // With 2 materials, sub-mesh 2 and later ones use index 1.
      const Material* material = materials[std::min(static_cast<size_t>(s), materials.size() - 1)].get();
      if (!material || v.mesh->Triangles(s).empty()) continue;
      int queue = material->RenderQueue();
      if (!filtering.renderQueueRange.Contains(queue)) continue;
      int pass = FirstMatchingPass(*material->GetShader(), drawing);
      if (pass < 0) continue;
      // The override comes after the queue and pass tests, so the object's own material still
      // decides whether it is drawn and where in the queue order.
      if (drawing.overrideMaterial) {
        material = drawing.overrideMaterial.get();
        pass = std::clamp(drawing.overrideMaterialPassIndex, 0, std::max(material->GetShader()->PassCount() - 1, 0));
      }
      DrawItem item{v.mesh, s, material, pass, v.localToWorld, v.shadowPlane};
      sortScratch.push_back({SortKey(item, queue, distance, sorting.criteria), static_cast<uint32_t>(itemScratch.size())});
      itemScratch.push_back(item);
    }
  }
  if (itemScratch.empty()) return;
  // Sorts small key and index pairs instead of whole items with their matrices. Equal keys keep
  // culling order, which keeps the draw order steady.
  std::stable_sort(sortScratch.begin(), sortScratch.end(),
                   [](const SortEntry& a, const SortEntry& b) { return a.key < b.key; });
  auto& list = NextDrawList();
  for (auto& e : sortScratch) list.push_back(itemScratch[e.index]);
  drawCount += static_cast<int>(list.size());
  queued.emplace_back(DrawRenderersCommand{std::span<const DrawItem>(list)});
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
  queued.insert(queued.end(), buffer.Commands().begin(), buffer.Commands().end());
}

void RenderContext::DrawCanvases(const Camera* camera) {
  if (!canvases) return;
  if (canvasListsUsed == canvasLists.size()) canvasLists.emplace_back();
  auto& lists = canvasLists[canvasListsUsed];
  lists.clear();
  for (const CanvasDraw& c : *canvases)
    if (c.camera == camera && c.drawList) lists.push_back(c.drawList);
  if (lists.empty()) return;
  // The slot is claimed only for a non-empty list, so the next call reuses an empty one.
  ++canvasListsUsed;
  queued.emplace_back(DrawCanvasesCommand{camera, std::span<const UiDrawList* const>(lists), atlas});
}

void RenderContext::Play(const RenderCommand& command) {
  // Globals change before the device runs the command, as Execute expects. A new temporary target
  // is also bound as the texture of its own name, so shaders can sample it by that name.
  if (auto* c = std::get_if<SetGlobalFloatCommand>(&command)) globals.SetFloat(c->id, c->value);
  else if (auto* c = std::get_if<SetGlobalVectorCommand>(&command)) globals.SetVector(c->id, c->value);
  else if (auto* c = std::get_if<SetGlobalMatrixCommand>(&command)) globals.SetMatrix(c->id, c->value);
  else if (auto* c = std::get_if<SetGlobalTextureCommand>(&command)) globals.SetTexture(c->id, c->texture);
  else if (auto* c = std::get_if<GetTemporaryRTCommand>(&command)) globals.SetTexture(c->id, RenderTargetIdentifier(c->id));
  else if (auto* c = std::get_if<SetKeywordCommand>(&command)) {
    if (c->enabled)
      globals.EnableKeyword(c->keyword);
    else
      globals.DisableKeyword(c->keyword);
  } else if (auto* c = std::get_if<SetupCameraCommand>(&command)) {
    glm::mat4 vp = c->projection * c->view;
    globals.SetMatrix(MATRIX_V, c->view);
    globals.SetMatrix(MATRIX_P, c->projection);
    globals.SetMatrix(MATRIX_VP, vp);
    globals.SetMatrix(MATRIX_INV_VP, glm::inverse(vp));
    globals.SetVector(CAMERA_POS, glm::vec4(c->position, 1.0f));
  }
  device.Execute(command, globals);
}

void RenderContext::Submit() {
  for (const RenderCommand& command : queued) Play(command);
  queued.clear();
  // The lists may be refilled only now that no queued span refers to them.
  drawListsUsed = 0;
  canvasListsUsed = 0;
}

glm::ivec2 RenderContext::ScreenSize() const { return device.ScreenSize(); }

}  // namespace engine
