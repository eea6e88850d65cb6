// Subscription while enabled and the pressed state.
#include "game/vehicle/InputListener.h"

#include "game/vehicle/InputManager.h"

namespace game {

// Subscribes to the manager's two events on enable, turns each into the pressed flag plus a call
// to OnInputChanged, and unsubscribes on disable. A derived class that overrides OnEnable or
// OnDisable must call these.
void InputListener::OnEnable() {
  manager = InputManager::Instance();
  engine::Ref<InputListener> self(this);
  startedListener = manager->OnInputStartedAct.Add([self] { self->OnInputStarted(); });
  finishedListener = manager->OnInputFinishedAct.Add([self] { self->OnInputFinished(); });
}

void InputListener::OnDisable() {
  // The manager may be destroyed before this listener, and then there is nothing left to
  // unsubscribe from.
  if (auto* subscribed = manager.GetIfAlive()) {
    subscribed->OnInputStartedAct.Remove(startedListener);
    subscribed->OnInputFinishedAct.Remove(finishedListener);
  }
  manager.reset();
}

void InputListener::OnInputStarted() {
  isInput = true;
  OnInputChanged(true);
}

void InputListener::OnInputFinished() {
  isInput = false;
  OnInputChanged(false);
}

}  // namespace game
