/*
 * Keeps entries sorted by creation place so Remove can search by halves, and blanks them there so
 * indices stay valid during a pass.
 */
#include "engine/core/BehaviourList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

void BehaviourList::Append(Behaviour& behaviour) { entries.push_back({behaviour.CreationPlace(), &behaviour}); }

void BehaviourList::Remove(const Behaviour& behaviour) {
  uint64_t place = behaviour.CreationPlace();
  auto it = std::lower_bound(entries.begin(), entries.end(), place,
                             [](const Entry& e, uint64_t p) { return e.place < p; });
  // A gap keeps its place, so removing twice stops at the null member and counts one gap.
  if (it == entries.end() || it->place != place || !it->member) return;
  it->member = nullptr;
  ++gaps;
}

void BehaviourList::Compact() {
  if (gaps == 0) return;
  std::erase_if(entries, [](const Entry& e) { return !e.member; });
  gaps = 0;
}

void BehaviourList::Clear() {
  entries.clear();
  gaps = 0;
}

}  // namespace engine
