// The recording backend: keeps every command it is given, as a line and as the command
// itself, and draws nothing. Tests read what a pipeline did from it.
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class RecordingDevice : public RenderDevice {
 public:
  explicit RecordingDevice(glm::ivec2 screenSize = {540, 960}) : screenSize(screenSize) {}

  struct Call {
    std::string line;
    RenderCommand command;
    // For draws: the items as they were (the command's own span points into reused storage).
    std::vector<DrawItem> items;
  };

  glm::ivec2 ScreenSize() const override { return screenSize; }
  void BeginFrame() override { ++frames; }
  void Execute(const RenderCommand& command, const ShaderGlobals& globals) override;

  const std::vector<Call>& Calls() const { return calls; }
  // The lines alone, in order.
  std::vector<std::string> Lines() const;
  int Frames() const { return frames; }
  void ClearCalls() { calls.clear(); }

 private:
  glm::ivec2 screenSize;
  std::vector<Call> calls;
  int frames = 0;
};

}  // namespace engine
