// How a force given to a rigid body is applied.
#pragma once

namespace engine {

enum class ForceMode {
  Force,           // newtons, over the fixed step; depends on the mass
  Acceleration,    // metres per second squared, over the fixed step; ignores the mass
  Impulse,         // newton seconds, at once; depends on the mass
  VelocityChange,  // metres per second, at once; ignores the mass
};

}  // namespace engine
