/*
 * Keeps the lists of cameras, lights and mesh renderers and turns them into a frame. The lists
 * hold plain pointers and own nothing, so an object must be unregistered before it is destroyed.
 * DrawFrame collects the canvases, copies the sun and the settings into the shader globals, then
 * lets the pipeline draw the ordered cameras through the context. The context exists only while a
 * device is attached, so a check of the device covers both.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/StandardPipeline.h"

namespace engine {

namespace {
// Resolved once at start-up, so that setting the globals each frame needs no lookup by name.
const int LIGHT_DIRECTION = Shader::PropertyToId("_LightDirection");
const int LIGHT_COLOR = Shader::PropertyToId("_LightColor");
const int AMBIENT = Shader::PropertyToId("_AmbientColor");
const int FOG_COLOR = Shader::PropertyToId("_FogColor");
const int FOG_PARAMS = Shader::PropertyToId("_FogParams");
const int SKY_TOP = Shader::PropertyToId("_SkyTop");
const int SKY_HORIZON = Shader::PropertyToId("_SkyHorizon");
const int SKY_BOTTOM = Shader::PropertyToId("_SkyBottom");
}  // namespace

Renderer::Renderer() : pipeline(std::make_unique<StandardPipeline>()) {}

Renderer::~Renderer() = default;

Renderer& Renderer::Current() { return Engine::Get().GetSystem<Renderer>(); }

template <class T>
void Renderer::Add(std::vector<T*>& list, T* item) {
  // Registering twice keeps one entry, so nothing is drawn twice and one Unregister is enough.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Renderer::Remove(std::vector<T*>& list, T* item) {
  // Order kept: cameras and lights count in the order they were enabled.
  if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

void Renderer::Register(MeshRenderer& renderer) { Add(renderers, &renderer); }
void Renderer::Unregister(MeshRenderer& renderer) { Remove(renderers, &renderer); }
void Renderer::Register(Camera& camera) { Add(cameras, &camera); }
void Renderer::Unregister(Camera& camera) { Remove(cameras, &camera); }
void Renderer::Register(Light& light) { Add(lights, &light); }
void Renderer::Unregister(Light& light) { Remove(lights, &light); }

void Renderer::AttachDevice(std::unique_ptr<RenderDevice> value) {
  device = std::move(value);
  // The context refers to the device and the globals, so it is made anew for each device and
  // dropped when there is none.
  context = device ? std::make_unique<RenderContext>(*device, globals) : nullptr;
}

void Renderer::SetPipeline(std::unique_ptr<RenderPipeline> value) {
  // Null restores the standard pipeline, which keeps the pointer non-null for Pipeline and
  // DrawFrame.
  pipeline = value ? std::move(value) : std::make_unique<StandardPipeline>();
}

glm::ivec2 Renderer::ScreenSize() const {
  if (device) return device->ScreenSize();
  return glm::ivec2(Input::ScreenSize());
}

const Light* Renderer::Sun() const {
  for (Light* light : lights)
    if (light->IsAlive() && light->IsActiveAndEnabled()) return light;
  return nullptr;
}

std::vector<Camera*> Renderer::FrameCameras() const {
  std::vector<Camera*> frame;
  FrameCameras(frame);
  return frame;
}

void Renderer::FrameCameras(std::vector<Camera*>& frame) const {
  // True for a camera that a registered camera lists as an overlay. The state of that base is not
  // looked at, so an overlay of an inactive base is not drawn as a base camera either.
  auto isOverlay = [this](const Camera* camera) {
    for (Camera* base : cameras)
      for (auto& overlay : base->overlayCameras)
        if (overlay.GetIfAlive() == camera) return true;
    return false;
  };
  frame.clear();
  for (Camera* camera : cameras)
    if (camera->IsAlive() && camera->IsActiveAndEnabled() && !isOverlay(camera)) frame.push_back(camera);
  // Stable, so cameras of equal depth stay in the order they were enabled.
  std::stable_sort(frame.begin(), frame.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // Puts the overlays right behind their base and moves i past them. With frame {A, B} and
  // overlays X and Y on A, X goes to index 1 and Y to 2; the loop then goes on with B at 3.
  for (size_t i = 0; i < frame.size(); ++i) {
    Camera* base = frame[i];
    if (!isOverlay(base))
      for (auto& overlay : base->overlayCameras)
        if (overlay && overlay->IsActiveAndEnabled()) frame.insert(frame.begin() + static_cast<long>(++i), overlay.Get());
  }
}

void Renderer::SetFrameGlobals() {
  const Light* sun = Sun();
  // Shaders get the direction towards the light, hence the minus. Without a sun a fixed direction
  // is used, and the zero colour below removes its light.
  glm::vec3 toLight = sun ? -sun->Direction() : glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));
  glm::vec4 lightColor = sun ? sun->color * sun->intensity : glm::vec4(0.0f);
  globals.SetVector(LIGHT_DIRECTION, glm::vec4(toLight, 0.0f));
  globals.SetVector(LIGHT_COLOR, lightColor);
  globals.SetVector(AMBIENT, settings.ambientLight);
  globals.SetVector(FOG_COLOR, settings.fogColor);
  // The mode travels as a float: 0 no fog, 1 linear, 2 exponential, 3 for any other mode.
  float mode = !settings.fog ? 0.0f : settings.fogMode == FogMode::Linear ? 1.0f : settings.fogMode == FogMode::Exponential ? 2.0f : 3.0f;
  globals.SetVector(FOG_PARAMS, glm::vec4(mode, settings.fogDensity, settings.fogStart, settings.fogEnd));
  globals.SetVector(SKY_TOP, settings.skyTop);
  globals.SetVector(SKY_HORIZON, settings.skyHorizon);
  globals.SetVector(SKY_BOTTOM, settings.skyBottom);
}

void Renderer::Render() {
  if (drawEveryFrame) DrawFrame();
}

void Renderer::DrawFrame() {
  if (!device) return;
  canvases.clear();
  const UiAtlas* atlas = nullptr;
  uiSource->CollectCanvases(canvases);
  atlas = uiSource->Atlas();
  // Lower sort orders come first and equal ones keep the order of the source. Done before the
  // context is given the list.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const CanvasDraw& a, const CanvasDraw& b) { return a.sortOrder < b.sortOrder; });
  SetFrameGlobals();
  device->BeginFrame();
  context->BeginFrame(renderers, canvases, atlas);
  FrameCameras(frameCameras);
  pipeline->Render(*context, frameCameras);
  // Comes after the pipeline, so these canvases are drawn over what the cameras left.
  context->DrawCanvases(nullptr);
  context->Submit();
  device->EndFrame();
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
  std::vector<uint8_t> rgba;
  glm::ivec2 size{0};
  if (!device || !device->ReadScreen(rgba, size)) {
    Log::Error("Screenshot not saved: nothing has been drawn (" + file.string() + ")");
    return false;
  }
  if (std::string error = PngWriter::Write(file, size.x, size.y, rgba); !error.empty()) {
    Log::Error("Screenshot not saved: " + error);
    return false;
  }
  Log::Info("Screenshot saved: " + file.string());
  return true;
}

}  // namespace engine
