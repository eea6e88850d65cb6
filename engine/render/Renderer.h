// The rendering system of the engine: knows the enabled cameras, lights and mesh renderers,
// holds the shader globals and render settings, and draws a frame through the active render
// pipeline on a backend. Without a backend (a headless run without screenshots) it draws
// nothing and needs no GPU.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/render/CanvasRenderSource.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/StandardPipelineAsset.h"
#include "engine/render/UiRenderSource.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class RenderDevice;
class RenderPipeline;

class Renderer : public EngineSystem {
 public:
  static constexpr SystemOrder ORDER = SystemOrder::Rendering;

  Renderer();
  ~Renderer() override;
  // The renderer of the running engine, created on first use.
  static Renderer& Current();

  // Draws a frame when a backend is attached and drawing every frame is on.
  void Render() override;
  // Draws the scene as it stands now (the runner's last frame before a screenshot).
  void DrawFrame();

  void AttachDevice(std::unique_ptr<RenderDevice> device);
  RenderDevice* Device() { return device.get(); }
  // Off: frames are drawn only through DrawFrame.
  void SetDrawEveryFrame(bool value) { drawEveryFrame = value; }
  // Writes the screen as last drawn to a PNG; false (and a log line) when it cannot.
  bool SaveScreenshot(const std::filesystem::path& file);

  // The standard pipeline unless another is set.
  void SetPipeline(std::unique_ptr<RenderPipeline> pipeline);
  RenderPipeline& Pipeline() { return *pipeline; }
  // What the standard pipeline reads every frame; shared so a configuration may hold it.
  const std::shared_ptr<StandardPipelineAsset>& StandardAsset() const { return standardAsset; }
  // The UI toolkit's canvases unless another source is set; nullptr restores them.
  void SetUiSource(UiRenderSource* source) { uiSource = source ? source : &canvasSource; }

  ShaderGlobals& Globals() { return globals; }
  RenderSettings::Values& Settings() { return settings; }
  bool pipelineBatching = true;

  // Raised by pipelines around each camera they draw.
  Event<RenderContext&, Camera&>& BeginCameraRendering() { return beginCamera; }
  Event<RenderContext&, Camera&>& EndCameraRendering() { return endCamera; }

  // The backend's screen, else the input's screen size.
  glm::ivec2 ScreenSize() const;
  // Base cameras by depth (then enable order), each followed by its active overlay cameras.
  std::vector<Camera*> FrameCameras() const;
  void FrameCameras(std::vector<Camera*>& frame) const;
  const std::vector<Camera*>& Cameras() const { return cameras; }
  // The first enabled light on an active object, or nullptr.
  const Light* Sun() const;

  void Register(MeshRenderer& renderer);
  void Unregister(MeshRenderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  void Register(Light& light);
  void Unregister(Light& light);
  const std::vector<MeshRenderer*>& Renderers() const { return renderers; }

 private:
  template <class T>
  static void Add(std::vector<T*>& list, T* item);
  template <class T>
  static void Remove(std::vector<T*>& list, T* item);
  void SetFrameGlobals();

  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<RenderContext> context;
  std::unique_ptr<RenderPipeline> pipeline;
  std::shared_ptr<StandardPipelineAsset> standardAsset = std::make_shared<StandardPipelineAsset>();
  CanvasRenderSource canvasSource;
  UiRenderSource* uiSource = &canvasSource;
  bool drawEveryFrame = true;
  ShaderGlobals globals;
  RenderSettings::Values settings;
  Event<RenderContext&, Camera&> beginCamera;
  Event<RenderContext&, Camera&> endCamera;
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<CanvasDraw> canvases;
  std::vector<Camera*> frameCameras;  // kept to spare an allocation per frame
};

}  // namespace engine
