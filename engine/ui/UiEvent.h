// A UI element's event (a click, an end of edit). Listeners come in two kinds: the scene's
// own, wired when the scene is built, and run-time ones a panel adds and takes back. Removing
// all listeners removes only the run-time ones, so a panel cannot cut the scene's wiring.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/SnapshotList.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // A copied element keeps the scene's listeners; run-time ones belong to the original.
  UiEvent(const UiEvent& other) : lastId(other.lastId) {
    entries.Edit([&other](std::vector<Entry>& list) {
      for (auto& entry : other.entries.Items())
        if (entry.persistent) list.push_back(entry);
    });
  }
  UiEvent& operator=(const UiEvent&) = delete;

  // A run-time listener; the id removes exactly this one.
  ListenerId Add(Listener listener) { return Push(std::move(listener), false); }
  // A listener of the scene itself (wired by the scene builder); RemoveAllListeners keeps it.
  ListenerId AddPersistent(Listener listener) { return Push(std::move(listener), true); }
  // Removes a run-time listener; scene listeners cannot be removed by id.
  void Remove(ListenerId id) {
    entries.Edit([id](std::vector<Entry>& list) {
      std::erase_if(list, [id](const Entry& e) { return e.id == id && !e.persistent; });
    });
  }
  void RemoveAllListeners() {
    entries.Edit([](std::vector<Entry>& list) { std::erase_if(list, [](const Entry& e) { return !e.persistent; }); });
  }
  // Run-time listeners only.
  int Count() const { return CountOf(false); }
  int PersistentCount() const { return CountOf(true); }

  // Scene listeners first, then run-time ones, each kind in the order added. Changes made
  // while invoking take effect from the next call. An exception escaping one listener is
  // logged with `source` and `hook`, and the next listener still runs.
  void InvokeFrom(const Object& source, const char* hook, Args... args) const { Run(&source, hook, args...); }
  void Invoke(Args... args) const { Run(nullptr, "a UI event", args...); }

 private:
  struct Entry {
    ListenerId id;
    bool persistent;
    Listener fn;
  };

  ListenerId Push(Listener listener, bool persistent) {
    entries.Edit([&](std::vector<Entry>& list) { list.push_back({++lastId, persistent, std::move(listener)}); });
    return lastId;
  }
  int CountOf(bool persistent) const {
    const auto& list = entries.Items();
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [persistent](const Entry& e) { return e.persistent == persistent; }));
  }
  void Run(const Object* source, const char* hook, Args... args) const {
    auto snapshot = entries.Read();
    if (!snapshot) return;
    for (bool persistent : {true, false})
      for (auto& entry : *snapshot)
        if (entry.persistent == persistent) Call(entry, source, hook, args...);
  }
  static void Call(const Entry& entry, const Object* source, const char* hook, Args... args) {
    try {
      entry.fn(args...);
    } catch (const std::exception& e) {
      Report(source, hook, e.what());
    } catch (...) {
      Report(source, hook, "unknown exception");
    }
  }
  static void Report(const Object* source, const char* hook, const std::string& what) {
    if (source)
      Hierarchy::ReportError(*source, hook, what);
    else
      Log::Error(std::string("Exception in ") + hook + " listener: " + what);
  }

  SnapshotList<Entry> entries;
  ListenerId lastId = 0;
};

}  // namespace engine
