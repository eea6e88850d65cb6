// In-place list helpers.
#pragma once

#include <algorithm>

#include "engine/core/List.h"
#include "engine/core/Random.h"

namespace game {

class Utility {
 public:
  // Shuffles `list` in place (forward Fisher-Yates on the shared random source).
  template <class T>
  static void Shuffle(engine::List<T>& list) {
    auto& items = list.Items();
    int count = list.Count();
    for (int i = 0; i < count - 1; ++i)
      std::iter_swap(items.begin() + i, items.begin() + engine::Random::Range(i, count));
  }
};

}  // namespace game
