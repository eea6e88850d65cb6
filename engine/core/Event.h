// A list of listeners called in the order they were added. Adding returns an id that removes
// exactly that listener, so a panel can take back what it attached and nothing else.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using ListenerId = int;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener listener) {
    listeners.push_back({++lastId, std::move(listener)});
    return lastId;
  }
  void Remove(ListenerId id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAll() { listeners.clear(); }
  int Count() const { return static_cast<int>(listeners.size()); }

  // Listeners added or removed while invoking take effect from the next call. An exception
  // escaping one listener is logged and the next listener still runs.
  void Invoke(Args... args) const {
    auto snapshot = listeners;
    for (auto& entry : snapshot) {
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
  std::vector<Entry> listeners;
  ListenerId lastId = 0;
};

}  // namespace engine
