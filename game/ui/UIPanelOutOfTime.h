// The first time-out's panel: a time extension, and a restart.
#pragma once

#include "game/ui/UIPanelContinue.h"

namespace game {

class UIPanelOutOfTime : public UIPanelContinue {
 public:
  void Show();
  void OnButtonContinueClick() override;

  void OnEnable() override;
};

}  // namespace game
