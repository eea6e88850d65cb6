/*
 * Stores each command with its description and detaches it from the context's reused draw storage.
 */
#include "engine/render/RecordingDevice.h"

namespace engine {

void RecordingDevice::Execute(const RenderCommand& command, const ShaderGlobals&) {
  Call call{DescribeCommand(command), command, {}};
  if (auto* draw = std::get_if<DrawRenderersCommand>(&command)) {
    call.items.assign(draw->items.begin(), draw->items.end());
    // The copied span would dangle in meaning once the context refills its list, so only the
    // copied items remain.
    std::get<DrawRenderersCommand>(call.command).items = {};
  }
  if (auto* canvases = std::get_if<DrawCanvasesCommand>(&call.command)) canvases->lists = {};
  calls.push_back(std::move(call));
}

std::vector<std::string> RecordingDevice::Lines() const {
  std::vector<std::string> lines;
  for (auto& c : calls) lines.push_back(c.line);
  return lines;
}

}  // namespace engine
