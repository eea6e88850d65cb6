/*
 * Forwards every read and write of the lighting environment to the settings held by the current
 * renderer. No copy is kept here, so a change is seen by the next read, and each call needs a
 * current renderer. Setters store their arguments as given, without clamping.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Renderer.h"

namespace engine {

// Returned by reference, because the setters write through it; a copy would lose their changes.
RenderSettings::Values& RenderSettings::Current() { return Renderer::Current().Settings(); }

glm::vec4 RenderSettings::AmbientLight() { return Current().ambientLight; }
void RenderSettings::SetAmbientLight(glm::vec4 color) { Current().ambientLight = color; }
bool RenderSettings::Fog() { return Current().fog; }
void RenderSettings::SetFog(bool enabled) { Current().fog = enabled; }
glm::vec4 RenderSettings::FogColor() { return Current().fogColor; }
void RenderSettings::SetFogColor(glm::vec4 color) { Current().fogColor = color; }
FogMode RenderSettings::GetFogMode() { return Current().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { Current().fogMode = mode; }
float RenderSettings::FogDensity() { return Current().fogDensity; }
void RenderSettings::SetFogDensity(float density) { Current().fogDensity = density; }
float RenderSettings::FogStartDistance() { return Current().fogStart; }
float RenderSettings::FogEndDistance() { return Current().fogEnd; }

void RenderSettings::SetFogDistances(float start, float end) {
  Current().fogStart = start;
  Current().fogEnd = end;
}

glm::vec4 RenderSettings::SkyTopColor() { return Current().skyTop; }
glm::vec4 RenderSettings::SkyHorizonColor() { return Current().skyHorizon; }
glm::vec4 RenderSettings::SkyBottomColor() { return Current().skyBottom; }

void RenderSettings::SetSkyColors(glm::vec4 top, glm::vec4 horizon, glm::vec4 bottom) {
  // One lookup serves all three stores, so the whole gradient goes to the same renderer's
  // settings.
  auto& v = Current();
  v.skyTop = top;
  v.skyHorizon = horizon;
  v.skyBottom = bottom;
}

}  // namespace engine
