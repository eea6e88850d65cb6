// A rendering backend: plays the commands of a render context. The OpenGL backend draws;
// the recording backend keeps every call for tests.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderCommand.h"

namespace engine {

class ShaderGlobals;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Pixels of the screen (the window's drawable area).
  virtual glm::ivec2 ScreenSize() const = 0;
  virtual void BeginFrame() {}
  // One command; global properties and keywords it sets are already in `globals`.
  virtual void Execute(const RenderCommand& command, const ShaderGlobals& globals) = 0;
  virtual void EndFrame() {}
  // Returns once every command given so far has run on the GPU (benchmarks, screenshots).
  virtual void WaitIdle() {}
  // The screen's pixels as last drawn, RGBA rows from the top; false when there are none.
  virtual bool ReadScreen(std::vector<uint8_t>& /*rgba*/, glm::ivec2& /*size*/) { return false; }
};

}  // namespace engine
