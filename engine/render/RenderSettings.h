// The scene's lighting environment: ambient colour, fog and the sky gradient that cameras
// clearing to the sky show. Belongs to the running engine's renderer.
#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
 public:
  static glm::vec4 AmbientLight();
  static void SetAmbientLight(glm::vec4 color);
  // The global fog switch.
  static bool Fog();
  static void SetFog(bool enabled);
  static glm::vec4 FogColor();
  static void SetFogColor(glm::vec4 color);
  static FogMode GetFogMode();
  static void SetFogMode(FogMode mode);
  static float FogDensity();
  static void SetFogDensity(float density);
  // Linear fog, world units from the camera.
  static float FogStartDistance();
  static float FogEndDistance();
  static void SetFogDistances(float start, float end);
  // Sky gradient: straight up, at the horizon, straight down.
  static glm::vec4 SkyTopColor();
  static glm::vec4 SkyHorizonColor();
  static glm::vec4 SkyBottomColor();
  static void SetSkyColors(glm::vec4 top, glm::vec4 horizon, glm::vec4 bottom);

  struct Values {
    glm::vec4 ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
    bool fog = false;
    glm::vec4 fogColor{0.75f, 0.82f, 0.9f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
    glm::vec4 skyTop{0.33f, 0.55f, 0.85f, 1.0f};
    glm::vec4 skyHorizon{0.78f, 0.87f, 0.95f, 1.0f};
    glm::vec4 skyBottom{0.55f, 0.6f, 0.62f, 1.0f};
  };

 private:
  static Values& Current();
};

}  // namespace engine
