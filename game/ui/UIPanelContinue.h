// What the crash and time-out panels share: a continue and a restart button, and a countdown
// image that runs on real time, since the time scale is 0 while either panel is open.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIPanelContinue : public engine::Behaviour {
 public:
  static constexpr float TIME_TO_CONTINUE = 5.0f;  // seconds of real time

  engine::Ref<engine::Button> ButtonContinue;
  engine::Ref<engine::Button> ButtonRestart;
  // Its fill shows the countdown; hidden when the countdown ends.
  engine::Ref<engine::Image> ImageContinue;
  // Says what the panel offers, or, without a continue, what happened.
  engine::Ref<engine::Text> TextMessage;

  virtual void OnButtonContinueClick() = 0;
  void OnButtonRestartClick();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Seconds of real time left on the countdown.
  float Timer() const { return timer; }

 protected:
  // Restarts the countdown and shows the continue with its ring, or neither: a panel without
  // a continue counts nothing down. A ring that ran out on an earlier panel of the attempt
  // shows again.
  void OfferContinue(bool offered);

 private:
  float timer = 0.0f;
  engine::ListenerId continueListener = 0;
  engine::ListenerId restartListener = 0;
};

}  // namespace game
