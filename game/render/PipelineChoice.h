// The game's answer to --pipeline: "matcap" installs the game's own pipeline with the render
// configuration and the scene rig it needs; anything else keeps the standard pipeline.
#pragma once

#include <string>

namespace game {

class PipelineChoice {
 public:
  static constexpr const char* MATCAP = "matcap";

  static void Choose(const std::string& pipeline);
};

}  // namespace game
