// A platform service that takes part in the frame: physics steps in the fixed step, the
// renderer draws in the render step. Systems are created on first use and live as long as
// the engine.
#pragma once

namespace engine {

// The engine's systems in the one order every step of a frame calls them in (the steps are
// listed at the top of Engine.cpp), whichever was made first. A system says where it stands
// with `static constexpr SystemOrder ORDER`.
enum class SystemOrder {
  Scores,     // ScoresService: the server's answers that came in since the last frame
  Interface,  // UiSystem: the pointer's events, on the interface as those answers left it
  Physics,    // PhysicsWorld: the simulation, then its clock set before anything is drawn
  Rendering,  // Renderer: draws what the others left
  Sound,      // AudioSystem: mixes the frame's real time of sound after everything that plays it
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Right after the frame's input arrived, before the fixed steps (the UI's event handling).
  virtual void BeginFrame() {}
  // After every behaviour's FixedUpdate of one fixed step; `seconds` is the fixed step.
  virtual void FixedStep(float /*seconds*/) {}
  // Once every frame after LateUpdate with the frame's real seconds (capped like every
  // frame, never scaled), at time scale 0 too: what must go on while the game is paused.
  virtual void RealTimeStep(float /*realSeconds*/) {}
  // After the real-time step.
  virtual void Render() {}
  // The application lost (true) or regained (false) the player's attention.
  virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
