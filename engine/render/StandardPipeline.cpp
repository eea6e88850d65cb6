/*
 * Draws each camera in a fixed order: clear, opaque surfaces, sky, planar shadows, transparent
 * surfaces. When a render scale applies, this happens in a temporary target that is copied to the
 * camera's target at the end. The command buffer, the culling results and the caster list are
 * members reused by every camera, so each step executes and clears the commands it recorded before
 * the next one records.
 */
#include "engine/render/StandardPipeline.h"

#include "engine/render/Camera.h"
#include "engine/render/CullingParameters.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

const int SCALED_TARGET = Shader::PropertyToId("_StandardScaledTarget");

// Both tags are drawn, so surfaces whose shader has an untagged pass appear beside the
// "ForwardBase" ones.
DrawingSettings PassSettings(const Camera& camera, SortingCriteria criteria) {
  SortingSettings sorting(camera);
  sorting.criteria = criteria;
  DrawingSettings drawing("ForwardBase", sorting);
  drawing.SetShaderPassName(1, "SRPDefaultUnlit");
  drawing.enableDynamicBatching = true;
  return drawing;
}

FilteringSettings Range(RenderQueueRange range) {
  FilteringSettings filtering;
  filtering.renderQueueRange = range;
  return filtering;
}

}  // namespace

StandardPipeline::StandardPipeline()
    : skyMaterial(std::make_shared<Material>("Hidden/Sky")),
      shadowMaterial(std::make_shared<Material>("Hidden/Planar Shadow")) {
  // Black at 35% opacity: the ground stays visible through the shadow.
  shadowMaterial->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
}

void StandardPipeline::Render(RenderContext& context, const std::vector<Camera*>& cameras) {
  for (Camera* camera : cameras) {
    // Both events are raised even when RenderCamera returns early, so listeners can rely on the
    // pair.
    BeginCameraRendering(context, *camera);
    RenderCamera(context, *camera);
    EndCameraRendering(context, *camera);
  }
  context.Submit();
}

void StandardPipeline::RenderCamera(RenderContext& context, Camera& camera) {
  CullingParameters parameters;
  // Leaves before anything is recorded, so a camera that cannot be culled clears and draws
  // nothing.
  if (!camera.TryGetCullingParameters(parameters)) return;
  context.SetupCameraProperties(camera);
  // Must precede the clear, which then acts on the scaled target if there is one.
  RenderTargetIdentifier target = BeginTarget(camera);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox: commands.ClearRenderTarget(true, true, RenderSettings::SkyHorizonColor()); break;
    case CameraClearFlags::SolidColor: commands.ClearRenderTarget(true, true, camera.backgroundColor); break;
    // Keeps the colours already in the target and resets depth only, so this camera draws over
    // them.
    case CameraClearFlags::Depth: commands.ClearRenderTarget(true, false, glm::vec4(0.0f)); break;
    case CameraClearFlags::Nothing: break;
  }
  context.ExecuteCommandBuffer(commands);
  commands.Clear();

  context.Cull(parameters, culled);
  context.DrawRenderers(culled, PassSettings(camera, SortingCriteria::CommonOpaque), Range(RenderQueueRange::Opaque()));
  // After the opaque surfaces: the depth test leaves out every sky pixel they cover.
  if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(context, target);
  DrawShadows(context, camera);
  // Last, because blending needs the opaque surfaces, sky and shadows already in place.
  context.DrawRenderers(culled, PassSettings(camera, SortingCriteria::CommonTransparent),
                        Range(RenderQueueRange::Transparent()));
  EndTarget(context, target);
}

RenderTargetIdentifier StandardPipeline::BeginTarget(const Camera& camera) {
  float scale = Renderer::Current().StandardAsset()->renderScale;
  // Scaling is skipped at 1, at zero or below, and for cameras that draw into a texture, which
  // keep their exact size.
  if (scale == 1.0f || scale <= 0.0f || camera.targetTexture) return RenderTargetIdentifier::CameraTarget();
  // 1920 x 1080 at 0.5 gives 960 x 540. Fractions are cut off, and the minimum of 1 keeps a tiny
  // view from ending up with size 0.
  glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(camera.PixelSize()) * scale), glm::ivec2(1));
  commands.GetTemporaryRT(SCALED_TARGET, size.x, size.y, 24, FilterMode::Bilinear);
  commands.SetRenderTarget(SCALED_TARGET);
  return SCALED_TARGET;
}

void StandardPipeline::EndTarget(RenderContext& context, const RenderTargetIdentifier& target) {
  // Without scaling the camera drew straight into its target, so there is nothing to copy.
  if (target == RenderTargetIdentifier::CameraTarget()) return;
  commands.Blit(target, RenderTargetIdentifier::CameraTarget());
  context.ExecuteCommandBuffer(commands);
  commands.Clear();
}

void StandardPipeline::DrawSky(RenderContext& context, const RenderTargetIdentifier& target) {
  // Takes the target from BeginTarget, so the sky meets the depth of the opaque surfaces drawn
  // there.
  commands.Blit(RenderTargetIdentifier(), target, skyMaterial, 0);
  context.ExecuteCommandBuffer(commands);
  commands.Clear();
}

void StandardPipeline::DrawShadows(RenderContext& context, const Camera& camera) {
  // The list is a member, so the casters of the previous camera must go first.
  casters.visibleRenderers.clear();
  for (auto& v : culled.visibleRenderers)
    if (v.renderer->castShadows) casters.visibleRenderers.push_back(v);
  if (casters.visibleRenderers.empty()) return;
  DrawingSettings drawing = PassSettings(camera, SortingCriteria::OptimizeStateChanges);
  // All casters are drawn with the one shadow material in place of their own. The opaque range
  // below keeps transparent objects from casting.
  drawing.overrideMaterial = shadowMaterial;
  context.DrawRenderers(casters, drawing, Range(RenderQueueRange::Opaque()));
}

}  // namespace engine
