// The other apps of the publisher that the promotion button advertises.
#pragma once

#include <cstdint>

namespace game {

enum class App : int32_t { Velmora = 0, Tarquin = 1, Ostrel = 2, Pimbly = 3, Zandor = 4 };

}  // namespace game
