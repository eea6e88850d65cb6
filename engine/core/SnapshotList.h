// A list read far more often than it changes, whose readers walk it while it may change under
// them (an event's listeners, which may add or remove listeners while they run): the snapshot
// a reader walks is the list itself, shared, and a change makes a new list, so reading takes
// nothing from the heap. Copies share the list until either changes.
#pragma once

#include <memory>
#include <vector>

namespace engine {

template <class T>
class SnapshotList {
 public:
  using Snapshot = std::shared_ptr<const std::vector<T>>;

  // The list as it stands; it stays so for as long as the snapshot is held. Null when empty.
  Snapshot Read() const { return items; }
  const std::vector<T>& Items() const {
    static const std::vector<T> none;
    return items ? *items : none;
  }
  // Applies `change` to a new copy of the list, which then takes its place.
  template <class Change>
  void Edit(Change change) {
    auto next = items ? std::make_shared<std::vector<T>>(*items) : std::make_shared<std::vector<T>>();
    change(*next);
    items = std::move(next);
  }

 private:
  std::shared_ptr<const std::vector<T>> items;
};

}  // namespace engine
