// A platform service that takes part in the frame: physics steps in the fixed step, the
// renderer draws in the render step. Systems are created on first use and live as long as
// the engine.
#pragma once

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Right after the frame's input arrived, before the fixed steps (the UI's event handling).
  virtual void BeginFrame() {}
  // After every behaviour's FixedUpdate of one fixed step; `seconds` is the fixed step.
  virtual void FixedStep(float /*seconds*/) {}
  // After LateUpdate.
  virtual void Render() {}
};

}  // namespace engine
