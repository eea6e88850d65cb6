/*
 * Registers the light with the renderer on enable and withdraws it on disable, or in the
 * destructor if still registered.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

Light::~Light() {
  // The engine or its renderer may already be gone here.
  if (registered && Engine::Exists())
    if (auto* renderer = Engine::Get().FindSystem<Renderer>()) renderer->Unregister(*this);
}

glm::vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() {
  Renderer::Current().Register(*this);
  registered = true;
}

void Light::OnDisable() {
  if (registered) Renderer::Current().Unregister(*this);
  registered = false;
}

}  // namespace engine
