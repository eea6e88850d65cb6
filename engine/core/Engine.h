// The running engine: owns the object hierarchy, the scenes, time, input, the routines and
// the platform systems, and runs one frame at a time. One engine exists at a time; game code
// reaches it through the static accessors of each part (Time, Input, SceneManager, ...).
#pragma once

#include <filesystem>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/BehaviourList.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Hierarchy;
class SceneManager;
class Time;
class Input;
class RoutineScheduler;
class Layers;
class PreferenceStore;

struct EngineSettings {
  // Where the preference store and other player files live.
  std::filesystem::path dataDir = "towline-data";
  // Developer tools for desktop testing are live (the command line's --developer); a player
  // never meets them.
  bool developerMode = false;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; an error when there is none.
  static Engine& Get();
  static bool Exists();

  // One frame of `realSeconds` of real time, in the order listed in Engine.cpp.
  void RunFrame(double realSeconds);
  // The loading point on its own, for the first scene before the first frame.
  void ProcessLoadingPoint();
  // Pause and quit notifications to every active behaviour.
  void NotifyPause(bool paused);
  void NotifyQuit();
  // Set by Application::Quit; the runner ends the run after the current frame.
  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

  Hierarchy& GetHierarchy() { return *hierarchy; }
  SceneManager& GetScenes() { return *scenes; }
  Time& GetTime() { return *time; }
  Input& GetInput() { return *input; }
  RoutineScheduler& GetRoutines() { return *routines; }
  Layers& GetLayers() { return *layers; }
  // Opened on first use under the data folder.
  PreferenceStore& GetPreferences();
  const EngineSettings& Settings() const { return settings; }
  // Before the first scene is built: what the scenes lay out depends on it.
  void SetDeveloperMode(bool on) { settings.developerMode = on; }

  // The system of type T, created on first use and called in the order of SystemOrder.
  template <class T>
  T& GetSystem() {
    if (T* found = FindSystem<T>()) return *found;
    auto made = std::make_unique<T>();
    T& system = *made;
    AddSystem(std::type_index(typeid(T)), T::ORDER, std::move(made));
    return system;
  }
  template <class T>
  T* FindSystem() {
    for (auto& entry : systems)
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
    return nullptr;
  }

 private:
  struct SystemEntry {
    std::type_index type;
    SystemOrder order;
    std::unique_ptr<EngineSystem> system;
  };

  void AddSystem(std::type_index type, SystemOrder order, std::unique_ptr<EngineSystem> system);
  void RunFixedSteps();
  template <class Call>
  void ForEachSystem(Call call);
  template <class Hook>
  void CallBehaviours(BehaviourPass pass, const char* hookName, Hook hook);

  EngineSettings settings;
  bool quitRequested = false;
  std::unique_ptr<Time> time;
  std::unique_ptr<Input> input;
  std::unique_ptr<Layers> layers;
  std::unique_ptr<RoutineScheduler> routines;
  std::unique_ptr<SceneManager> scenes;
  std::unique_ptr<Hierarchy> hierarchy;
  std::unique_ptr<PreferenceStore> preferences;
  std::vector<SystemEntry> systems;  // in SystemOrder; of one order, in the order made
  std::vector<EngineSystem*> calling;  // the snapshot of the step running
};

}  // namespace engine
