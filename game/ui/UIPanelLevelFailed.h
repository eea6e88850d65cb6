// The crash panel: one continue per attempt, and a restart.
#pragma once

#include "game/ui/UIPanelContinue.h"

namespace game {

class UIPanelLevelFailed : public UIPanelContinue {
 public:
  // A continue was granted in this attempt; no second one is offered.
  bool AlreadyContinued = false;
  // Says what happened: the crash, or the time that ran out again.
  engine::Ref<engine::Text> TextTitle;

  // `fromTime`: a second time-out, which offers no continue either.
  void Show(bool fromTime);
  void OnButtonContinueClick() override;

  void OnEnable() override;
};

}  // namespace game
