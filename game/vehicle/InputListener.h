// Base of the behaviours that follow the pointer's start and finish events: subscribed to
// the InputManager exactly while enabled, it keeps whether the pointer is down and reports
// each change to OnInputChanged.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class InputManager;

class InputListener : public engine::Behaviour {
 public:
  // True from a start event to the next finish event; a listener disabled in between keeps it.
  bool IsInput() const { return isInput; }

  void OnEnable() override;
  void OnDisable() override;
  // Called after isInput changed; does nothing here.
  virtual void OnInputChanged(bool /*isInput*/) {}

 private:
  void OnInputStarted();
  void OnInputFinished();

  bool isInput = false;
  // The manager the handlers were added to, so that they are taken from that one.
  engine::Ref<InputManager> manager;
  engine::ListenerId startedListener = 0;
  engine::ListenerId finishedListener = 0;
};

}  // namespace game
