// Behaviours in creation order, as a pass of the frame loop visits them. Members are added in
// creation order and taken out by leaving a gap, found by a binary search on their place in
// that order, so a destruction copies nothing and a pass may go on while members are added;
// Compact closes the gaps outside every pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The lists the hierarchy keeps: every behaviour, those not started yet, and those whose class
// has the hook of each other pass.
enum class BehaviourPass { All, Start, FixedUpdate, Update, LateUpdate };

class BehaviourList {
 public:
  // `behaviour` was created after every member.
  void Append(Behaviour& behaviour);
  // Leaves a gap where `behaviour` was; nothing when it is not a member.
  void Remove(const Behaviour& behaviour);
  // Takes out the members `drop` is true for, and every gap.
  template <class Drop>
  void RemoveIf(Drop drop) {
    std::erase_if(entries, [&](const Entry& e) { return !e.member || drop(*e.member); });
    gaps = 0;
  }
  void Compact();
  void Clear();

  // Members and gaps; At is null for a gap.
  size_t Size() const { return entries.size(); }
  Behaviour* At(size_t index) const { return entries[index].member; }

 private:
  struct Entry {
    uint64_t place;  // in creation order
    Behaviour* member;
  };
  std::vector<Entry> entries;
  size_t gaps = 0;
};

}  // namespace engine
