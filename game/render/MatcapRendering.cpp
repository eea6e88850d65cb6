/*
 * Turns a list of cameras into one submitted frame, steered by a single copy of the graphics
 * pattern. Render sets the shadow keywords, prepares the atlas and its matrices when shadows are
 * on, and only then walks the cameras, sending each down a path chosen by its tag. Shadow cameras
 * have to precede the main camera in that list for its scene to sample a filled atlas. Work is
 * recorded into reusable command buffers, which Execute hands to the context and empties. Filter
 * changes arrive separately, through a listener that alters global shader state.
 */
#include "game/render/MatcapRendering.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingParameters.h"
#include "engine/render/FilteringSettings.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/render/MatcapRenderingConf.h"
#include "game/render/MatcapShaders.h"
#include "game/render/MatcapedRenderingAsset.h"

namespace game {

namespace {

const std::string MAIN_CAMERA = "MainCamera";
const std::string SHADOW_CAMERA = "ShadowCamera";
const std::string USE_SHADOWS = "USE_SHADOWS";
const std::string USE_DOUBLE_SHADOWS = "USE_DOUBLE_SHADOWS";
const std::string FILTER_ON = "FilterOn";
const glm::vec4 SHADOW_CLEAR{1.0f, 0.0f, 0.0f, 1.0f};
// Pixels left out at the left and right edge of each atlas cell.
constexpr float CELL_BORDER = 4.0f;
// Equals the number of matrix ids in _idsMatrixes, which is indexed up to this bound.
constexpr int MAX_SHADOW_CAMERAS = 2;

int32_t Id(const std::string& name) { return engine::Shader::PropertyToId(name); }

// Clip space into cell `i` of an atlas of `n` cells side by side, and -1..1 to 0..1.
glm::mat4 AtlasCell(int i, int n) {
  glm::mat4 s(0.0f);
  float half = 0.5f / static_cast<float>(n);
  s[0][0] = half;
  // With two cells half is 0.25, so cell 0 maps x from -1..1 to 0..0.5 and cell 1, centred on
  // 0.75, to 0.5..1. The step of 0.5 per index is one cell width only when n is 2; a larger n
  // needs a different offset.
  s[3][0] = half + 0.5f * static_cast<float>(i);
  s[1][1] = 0.5f;
  s[3][1] = 0.5f;
  s[2][2] = 0.5f;
  s[3][2] = 0.5f;
  s[3][3] = 1.0f;
  return s;
}

// Narrows a draw by render queue alone; layers are left wide open here, so leaving out a layer is
// up to the camera's culling mask.
engine::FilteringSettings Filter(engine::RenderQueueRange range) {
  engine::FilteringSettings filtering;
  filtering.renderQueueRange = range;
  filtering.layerMask = engine::Layers::ALL;
  filtering.renderingLayerMask = 0xFFFFFFFFu;
  filtering.excludeMotionVectorObjects = false;
  return filtering;
}

// The criteria are set after GetPassSettings because that builds its own sorting from the camera
// and ignores the one passed in.
engine::DrawingSettings Settings(const engine::Camera& camera, engine::SortingCriteria criteria) {
  engine::DrawingSettings drawing = MatcapRenderingConf::GetPassSettings(camera, engine::SortingSettings(camera));
  drawing.sortingSettings.criteria = criteria;
  drawing.enableDynamicBatching = true;
  return drawing;
}

}  // namespace

MatcapRendering::MatcapRendering(std::shared_ptr<MatcapedRenderingAsset> asset)
    : _tempCmd(std::make_unique<engine::CommandBuffer>()), _currentAsset(std::move(asset)) {
  _renderScale = _currentAsset->Pattern().renderScale;
  _descriptor = SceneDescriptor(_renderScale, engine::Renderer::Current().ScreenSize());
  _idShadowMap = Id("_ShadowMap");
  // Needed before GenerateIdsBloom, which stores this id as the first entry of the bloom chain.
  _idtemp = Id("_RenderTextureMatcap");
  _idShadowVp = Id("_ShadowVP");
  _idShadowVp1 = Id("_ShadowVP1");
  _idsMatrixes = {_idShadowVp, _idShadowVp1};
  // Registration comes first so that the lookup by name on the next line can find the shadow
  // shader.
  MatcapShaders::Register();
  _shadowCastMaterial = std::make_shared<engine::Material>(engine::Shader::Find(MatcapShaders::SHADOW_CAST));
  // Made here as well, not only on a scale change: the first bloom frame needs it.
  _bloomMaterial = std::make_shared<engine::Material>(_currentAsset->bloomShader);
  GenerateIdsBloom();
  // The callback captures this, so the listener must be removed before the object dies; the
  // destructor does so through Dispose.
  filterListener = _currentAsset->ChangedFilter.Add([this](bool filter, float value) { ChangedFilter(filter, value); });
}

MatcapRendering::~MatcapRendering() { Dispose(true); }

// May run twice, once by an explicit call and once from the destructor: the zeroed listener id and
// the empty buffer pointer make the second run do nothing.
void MatcapRendering::Dispose(bool) {
  if (filterListener) _currentAsset->ChangedFilter.Remove(filterListener);
  filterListener = 0;
  _tempCmd.reset();
}

// Fractions of a pixel are cut off: a scale of 0.75 on a 1334 by 750 screen gives 1000 by 562.
engine::RenderTargetDescriptor MatcapRendering::SceneDescriptor(float scale, glm::ivec2 screen) {
  return {static_cast<int>(scale * static_cast<float>(screen.x)), static_cast<int>(scale * static_cast<float>(screen.y)),
          engine::RenderTextureFormat::Default, 24};
}

// Builds five ids, the scene target followed by _BloomMip1 to _BloomMip4. BloomEffect takes its
// number of steps from this list's size.
void MatcapRendering::GenerateIdsBloom() {
  _idsBloom = {_idtemp};
  for (int level = 1; level <= BLOOM_LEVELS; ++level) _idsBloom.push_back(Id("_BloomMip" + std::to_string(level)));
}

// Clearing after the hand-over matters because the buffers are members: commands left inside would
// run again with the next batch.
void MatcapRendering::Execute(engine::RenderContext& context, engine::CommandBuffer& buffer) {
  context.ExecuteCommandBuffer(buffer);
  buffer.Clear();
}

void MatcapRendering::Render(engine::RenderContext& context, const std::vector<engine::Camera*>& cameras) {
  if (!_tempCmd) return;
  GraphicsPattern pattern = _currentAsset->Pattern();
  ShadowMapCheck(context, pattern);
  // The matrices of all shadow cameras in use are published before any camera draws, so the
  // cameras are collected in a pass of their own. Their order here is the order of the atlas
  // cells.
  if (pattern.useShadows) {
    shadowCameras.clear();
    for (engine::Camera* camera : cameras)
      if (camera->CompareTag(SHADOW_CAMERA)) shadowCameras.push_back(camera);
    SetShadowMatrices(context, shadowCameras, pattern);
  }
  engine::GraphicsSettings::SetPipelineBatching(_currentAsset->srpbUse);
  // Restarts the cell count, so this frame's first shadow camera draws into cell 0 again.
  _currentShadowCamera = 0;
  if (_renderScale != pattern.renderScale) {
    _renderScale = pattern.renderScale;
    _descriptor = SceneDescriptor(_renderScale, context.ScreenSize());
    _bloomMaterial = std::make_shared<engine::Material>(_currentAsset->bloomShader);
  }
  if (engine::RenderSettings::Fog() != pattern.useFog) engine::RenderSettings::SetFog(pattern.useFog);
  for (engine::Camera* camera : cameras) {
    BeginCameraRendering(context, *camera);
    if (camera->CompareTag(MAIN_CAMERA))
      RenderCamera(context, *camera, pattern);
    else if (camera->CompareTag(SHADOW_CAMERA))
      RenderShadowCamera(context, *camera, pattern);
    else
      RenderOtherCamera(context, *camera);
    EndCameraRendering(context, *camera);
  }
  context.Submit();
}

void MatcapRendering::ShadowMapCheck(engine::RenderContext& context, const GraphicsPattern& pattern) {
  if (!pattern.useShadows) {
    _shadowCmd.DisableShaderKeyword(USE_SHADOWS);
    _shadowCmd.DisableShaderKeyword(USE_DOUBLE_SHADOWS);
  } else if (!pattern.useDoubleShadows) {
    _shadowCmd.EnableShaderKeyword(USE_SHADOWS);
  } else {
    _shadowCmd.DisableShaderKeyword(USE_SHADOWS);
    _shadowCmd.EnableShaderKeyword(USE_DOUBLE_SHADOWS);
  }
  Execute(context, _shadowCmd);
}

void MatcapRendering::SetShadowMatrices(engine::RenderContext& context, const std::vector<engine::Camera*>& cameras,
                                        const GraphicsPattern& pattern) {
  // One cell per camera in use: double shadows with a single shadow camera present still give n =
  // 1, and that camera's matrix then spans the whole atlas width.
  int n = std::min(pattern.useDoubleShadows ? 2 : 1, static_cast<int>(cameras.size()));
  if (n == 0) return;
  _ShadowMatrixes.assign(static_cast<size_t>(n), glm::mat4(1.0f));
  for (int i = 0; i < n; ++i) {
    const engine::Camera& camera = *cameras[static_cast<size_t>(i)];
    // Read from right to left: world to camera, camera to clip space, then clip space into this
    // camera's part of the atlas.
    _ShadowMatrixes[static_cast<size_t>(i)] = AtlasCell(i, n) * (camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
  }
  glm::ivec2 cell(pattern.shadowMapResolution);
  // Two cells of 512 by 512 make an atlas of 1024 by 512. RenderShadowCamera places its viewports
  // by the same cell size, so the two must agree.
  _shadowMapDescriptor = {n * cell.x, cell.y, engine::RenderTextureFormat::R8, 0};
  _shadowCmd.name = "Clear shadows";
  _shadowCmd.GetTemporaryRT(_idShadowMap, _shadowMapDescriptor, engine::FilterMode::Point);
  for (int j = 0; j < n && j < MAX_SHADOW_CAMERAS; ++j)
    _shadowCmd.SetGlobalMatrix(_idsMatrixes[static_cast<size_t>(j)], _ShadowMatrixes[static_cast<size_t>(j)]);
  _shadowCmd.SetRenderTarget(_idShadowMap);
  // The whole atlas is cleared once here; the shadow cameras must not clear it again, or the
  // second would wipe the first one's cell.
  _shadowCmd.ClearRenderTarget(true, true, SHADOW_CLEAR);
  Execute(context, _shadowCmd);
}

void MatcapRendering::RenderShadowCamera(engine::RenderContext& context, engine::Camera& camera,
                                         const GraphicsPattern& pattern) {
  // Without double shadows only the first shadow camera draws; later ones are skipped because the
  // atlas has a single cell.
  if (!pattern.useShadows || (!pattern.useDoubleShadows && _currentShadowCamera > 0)) return;
  static const std::string SAMPLE = "Render Shadow Camera";
  BeginSample(context, SAMPLE);
  glm::vec2 resolution = pattern.shadowMapResolution;
  // SetShadowMatrices has already read the projection for this frame, so a changed aspect reaches
  // the published matrices only in the next one.
  camera.SetAspect(resolution.x / resolution.y);
  engine::CullingParameters parameters;
  if (!camera.TryGetCullingParameters(parameters)) {
    // The sample is already open, so this early exit has to close it to keep begin and end paired.
    EndSample(context, SAMPLE);
    return;
  }
  context.SetupCameraProperties(camera);
  _shadowCmd.name = "Collect Shadows";
  _shadowCmd.SetRenderTarget(_idShadowMap);
  Execute(context, _shadowCmd);
  context.Cull(parameters, scratchCullResults);
  engine::DrawingSettings drawing = Settings(camera, engine::SortingCriteria::CommonOpaque);
  // Every caster is drawn with this one material in place of its own.
  drawing.overrideMaterial = _shadowCastMaterial;
  drawing.overrideMaterialPassIndex = 0;
  float x = resolution.x * static_cast<float>(_currentShadowCamera);
  _shadowCmd.SetViewport({x, 0.0f, resolution.x, resolution.y});
  // For cell 1 at a width of 512 the viewport covers x 512 to 1024 and the scissor 516 to 1020.
  // The strips left out keep the clear value, which separates neighbouring cells.
  _shadowCmd.EnableScissorRect({x + CELL_BORDER, 0.0f, resolution.x - 2.0f * CELL_BORDER, resolution.y});
  Execute(context, _shadowCmd);
  context.DrawRenderers(scratchCullResults, drawing, Filter(engine::RenderQueueRange::Opaque()));
  // The scissor would otherwise stay on and crop what is drawn after this camera.
  _shadowCmd.DisableScissorRect();
  Execute(context, _shadowCmd);
  EndSample(context, SAMPLE);
  ++_currentShadowCamera;
}

void MatcapRendering::RenderCamera(engine::RenderContext& context, engine::Camera& camera, const GraphicsPattern& pattern) {
  engine::CullingParameters parameters;
  if (!camera.TryGetCullingParameters(parameters)) return;
  if (camera.cullingMask != pattern.drawLayers) camera.cullingMask = pattern.drawLayers;
  context.Cull(parameters, cullResults);
  context.SetupCameraProperties(camera);
  _tempCmd->name = "Clear buffer";
  _tempCmd->SetRenderTarget(engine::RenderTargetIdentifier::CameraTarget());
  _tempCmd->ClearRenderTarget(true, true, CLEAR_COLOR, 1.0f);
  context.ExecuteCommandBuffer(*_tempCmd);
  // Still holding the screen clear, which runs once more.
  _tempCmd->name = "Clear";
  _tempCmd->GetTemporaryRT(_idtemp, _descriptor, engine::FilterMode::Point);
  _tempCmd->SetRenderTarget(_idtemp);
  _tempCmd->ClearRenderTarget(true, true, CLEAR_COLOR, 1.0f);
  Execute(context, *_tempCmd);
  DrawScene(context, camera, cullResults, engine::PerObjectData::LightProbe | engine::PerObjectData::Lightmaps);
  if (pattern.useBloom) {
    // BloomEffect ends with its own blit to the camera target, so the plain copy below must be
    // skipped.
    BloomEffect(camera, context);
    return;
  }
  _tempCmd->name = "End smaple";
  _tempCmd->Blit(_idtemp, engine::RenderTargetIdentifier::CameraTarget());
  Execute(context, *_tempCmd);
}

void MatcapRendering::RenderOtherCamera(engine::RenderContext& context, engine::Camera& camera) {
  engine::CullingParameters parameters;
  if (!camera.TryGetCullingParameters(parameters)) return;
  _tempCmd->name = "Clear";
  _tempCmd->SetRenderTarget(engine::RenderTargetIdentifier(camera.targetTexture));
  // Depth is cleared for every such camera, colour only for SolidColor; with other clear flags the
  // target's existing picture stays beneath the new draw.
  _tempCmd->ClearRenderTarget(true, camera.clearFlags == engine::CameraClearFlags::SolidColor, camera.backgroundColor, 1.0f);
  Execute(context, *_tempCmd);
  context.SetupCameraProperties(camera);
  // Uses the scratch set, leaving the main camera's cullResults alone.
  context.Cull(parameters, scratchCullResults);
  DrawScene(context, camera, scratchCullResults, engine::PerObjectData::None);
  Execute(context, *_tempCmd);
}

// Draws opaque objects before transparent ones, so that the latter blend over a finished
// background. Both draws use the same visible set and per-object data.
void MatcapRendering::DrawScene(engine::RenderContext& context, const engine::Camera& camera,
                                const engine::CullingResults& culled, engine::PerObjectData perObjectData) {
  engine::DrawingSettings opaque = Settings(camera, engine::SortingCriteria::CommonOpaque);
  opaque.perObjectData = perObjectData;
  context.DrawRenderers(culled, opaque, Filter(engine::RenderQueueRange::Opaque()));
  engine::DrawingSettings transparent = Settings(camera, engine::SortingCriteria::CommonTransparent);
  transparent.perObjectData = perObjectData;
  context.DrawRenderers(culled, transparent, Filter(engine::RenderQueueRange::Transparent()));
}

void MatcapRendering::BloomEffect(engine::Camera&, engine::RenderContext& context) {
  static const int SOURCE_TEX = Id("_SourceTex");
  const int k = static_cast<int>(_idsBloom.size());
  auto bloom = [this](int i) { return _idsBloom[static_cast<size_t>(i)]; };
  BeginSample(context, "Render Bloom");
  _tempCmd->name = "Set global source tex";
  _tempCmd->SetGlobalTexture(SOURCE_TEX, _idtemp);
  Execute(context, *_tempCmd);
  EndSample(context, "Render Bloom");

  BeginSample(context, "Downsample Textures");
  glm::vec2 size(static_cast<float>(_descriptor.width), static_cast<float>(_descriptor.height));
  for (int i = 0; i <= k - 2; ++i) {
    _tempCmd->name = "Downsample";
    // Halves the untruncated size and cuts only when allocating: a 1920 by 1080 scene gives 960 by
    // 540, 480 by 270, 240 by 135 and 120 by 67.
    size *= 0.5f;
    _tempCmd->GetTemporaryRT(bloom(i + 1), static_cast<int>(size.x), static_cast<int>(size.y), 0,
                             engine::FilterMode::Bilinear, engine::RenderTextureFormat::Default);
    // The first step reads the full scene and uses pass 0; the later steps read an already reduced
    // level and use pass 1.
    _tempCmd->Blit(bloom(i), bloom(i + 1), _bloomMaterial, i == 0 ? 0 : 1);
  }
  Execute(context, *_tempCmd);
  EndSample(context, "Downsample Textures");

  BeginSample(context, "Upsample Textures");
  // With five ids this runs for i = 4, 3 and 2, writing back into levels 3, 2 and 1. It stops
  // there so the scene target at index 0 stays as drawn.
  for (int i = k - 1; i >= 2; --i) {
    _tempCmd->name = "Upsample";
    _tempCmd->Blit(bloom(i), bloom(i - 1), _bloomMaterial, 2);
    // Released only after the blit above has read it; level 1 is still needed by the final blit.
    _tempCmd->ReleaseTemporaryRT(bloom(i));
  }
  Execute(context, *_tempCmd);
  EndSample(context, "Upsample Textures");

  _tempCmd->name = "Blit";
  _tempCmd->Blit(bloom(1), engine::RenderTargetIdentifier::CameraTarget(), _bloomMaterial, 3);
  Execute(context, *_tempCmd);
}

void MatcapRendering::BeginSample(engine::RenderContext& context, const std::string& name) {
  _debugCmd.name = name;
  _debugCmd.BeginSample(name);
  Execute(context, _debugCmd);
}

void MatcapRendering::EndSample(engine::RenderContext& context, const std::string& name) {
  _debugCmd.name = name;
  _debugCmd.EndSample(name);
  Execute(context, _debugCmd);
}

void MatcapRendering::ChangedFilter(bool filter, float value) {
  static const int COLOR_COOF = Id("_ColorCoof");
  // Set on every change, even when the filter stays on or off; the keyword below is touched only
  // when its state differs.
  engine::Shader::SetGlobalFloat(COLOR_COOF, value);
  bool enabled = engine::Shader::IsKeywordEnabled(FILTER_ON);
  if (enabled && !filter)
    engine::Shader::DisableKeyword(FILTER_ON);
  else if (!enabled && filter)
    engine::Shader::EnableKeyword(FILTER_ON);
}

}  // namespace game
