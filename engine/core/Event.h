// A list of listeners called in the order they were added. Adding returns an id that removes
// exactly that listener, so a panel can take back what it attached and nothing else.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SnapshotList.h"

namespace engine {

using ListenerId = int;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener listener) {
    listeners.Edit([&](std::vector<Entry>& list) { list.push_back({++lastId, std::move(listener)}); });
    return lastId;
  }
  void Remove(ListenerId id) {
    listeners.Edit([id](std::vector<Entry>& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
  }
  void RemoveAll() { listeners = {}; }
  int Count() const { return static_cast<int>(listeners.Items().size()); }

  // Listeners added or removed while invoking take effect from the next call. An exception
  // escaping one listener is logged and the next listener still runs.
  void Invoke(Args... args) const {
    auto snapshot = listeners.Read();
    if (!snapshot) return;
    for (auto& entry : *snapshot) {
      try {
        entry.fn(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("Exception in an event listener: ") + e.what());
      }
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  SnapshotList<Entry> listeners;
  ListenerId lastId = 0;
};

}  // namespace engine
