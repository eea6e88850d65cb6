// The game's two music loops as note data for the synthesiser: a calm one under the menus
// and a driving one under an attempt. Both are written in bars of four beats.
#pragma once

#include "engine/audio/NoteSequence.h"

namespace game {

class GameMusic {
 public:
  static engine::NoteSequence Menu();
  static engine::NoteSequence Drive();
};

}  // namespace game
