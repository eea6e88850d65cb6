// What a TriggerUnit does when the car enters it.
#pragma once

namespace game {

enum class TriggerType { LevelEnd = 0, EnableTarget = 1 };

}  // namespace game
