// One way of drawing with a shader: its GLSL sources, fixed-function state and the light-mode
// tag that draw settings select passes by.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Minimum keeps the smaller value per channel: a nearest-depth map in a target without a
// depth buffer.
enum class BlendMode { Opaque, Alpha, Additive, Minimum };
enum class CullMode { Off, Back, Front };
enum class DepthTest { LessEqual, Less, Always };
// Once: a pixel is drawn at most once per frame by passes with this mode (shadows that must
// not darken twice where they overlap).
enum class StencilMode { Off, Once };

struct ShaderPass {
  // Matched against the pass names of draw settings; an empty tag reads as "SRPDefaultUnlit".
  std::string lightMode;
  // File names under the shader folder (assets/shaders).
  std::string vertexFile;
  std::string fragmentFile;
  BlendMode blend = BlendMode::Opaque;
  bool depthWrite = true;
  DepthTest depthTest = DepthTest::LessEqual;
  CullMode cull = CullMode::Back;
  StencilMode stencil = StencilMode::Off;
  // The keywords this pass is compiled for; each enabled one becomes a #define.
  std::vector<std::string> keywords;
};

}  // namespace engine
