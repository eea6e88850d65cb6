// Makes the OpenGL backend without showing GL to the caller: the window platform calls it
// once its context is current.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class RenderDevice;

class GlBackend {
 public:
  // `screenSize` reports the window's drawable size in pixels. Needs OpenGL 3.3 or later;
  // nullptr (and a log line) when the current context is older.
  static std::unique_ptr<RenderDevice> Create(std::function<glm::ivec2()> screenSize);
};

}  // namespace engine
