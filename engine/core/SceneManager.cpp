/*
 * Runs scene loads in two stages: LoadScene only queues a request, and ProcessLoadingPoint later
 * unloads, builds and announces. Between the two the old scenes stay in place, so code that
 * requests a load can go on using its objects. The static methods work on the engine's one
 * manager, whose `building` and `active` pointers decide where new objects go.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A chain of loads that keeps requesting loads would never reach the next frame.
constexpr int MAX_LOADS_PER_POINT = 32;
}  // namespace

SceneManager::SceneManager() {
  // Kept out of `loaded`, so UnloadAll never reaches it. Its handle 0 is unique because nextHandle
  // starts at 1.
  persistent = std::make_unique<Scene>("DontDestroyOnLoad", 0);
  persistent->loaded = true;
  // An empty scene to begin with, so that there is an active scene before the first load.
  loaded.push_back(std::make_unique<Scene>("Untitled", nextHandle++));
  loaded.back()->loaded = true;
  // Scenes are held through unique_ptr, so this pointer stays valid when `loaded` grows and moves
  // its elements.
  active = loaded.back().get();
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return Engine::Get().GetScenes(); }

void SceneManager::Register(const std::string& name, Builder builder) {
  Current().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return Current().builders.contains(name); }

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto& self = Current();
  if (!self.builders.contains(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
  }
  self.requests.emplace_back(name, mode);
  return true;
}

Scene& SceneManager::GetActiveScene() { return *Current().active; }

void SceneManager::SetActiveScene(Scene& scene) { Current().active = &scene; }

int SceneManager::SceneCount() { return static_cast<int>(Current().loaded.size()); }

Scene& SceneManager::GetSceneAt(int index) {
  auto& self = Current();
  if (index < 0 || index >= SceneCount()) throw IndexError("no loaded scene at " + std::to_string(index));
  return *self.loaded[static_cast<size_t>(index)];
}

// Scenes loaded twice share a name; the one loaded first is returned, and null when there is none.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : Current().loaded)
    if (s->Name() == name) return s.get();
  return nullptr;
}

void SceneManager::MoveGameObjectToScene(GameObject& root, Scene& scene) {
  Hierarchy::Current().MoveToScene(root, scene);
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return Current().sceneLoaded; }

Scene& SceneManager::CreationScene() { return building ? *building : *active; }

void SceneManager::ProcessLoadingPoint() {
  int loads = 0;
  while (!requests.empty()) {
    // The count starts anew at each loading point: 32 loads run, and a 33rd is dropped with
    // everything queued behind it.
    if (++loads > MAX_LOADS_PER_POINT) {
      Log::Error("Too many scene loads in one frame; the rest are dropped");
      requests.clear();
      break;
    }
    // Copied out and erased before the load, since the builder or a listener may call LoadScene
    // and grow `requests` meanwhile.
    auto [name, mode] = requests.front();
    requests.erase(requests.begin());
    LoadNow(name, mode);
  }
}

void SceneManager::UnloadAll() {
  auto& hierarchy = Hierarchy::Current();
  for (auto& scene : loaded) {
    // Destruction hooks may create objects in the scene being unloaded; those go too.
    for (int pass = 0; pass < 8; ++pass) {
      // Asked anew on each pass to catch what the last one created. The limit of 8 keeps hooks
      // that always create something from looping forever.
      auto roots = scene->RootObjects();
      if (roots.empty()) break;
      for (GameObject* root : roots) hierarchy.DestroyNow(*root);
    }
    scene->loaded = false;
  }
  // The Scene objects are freed only after the roots of all of them have been destroyed, so
  // `active` still points to a scene while destruction hooks run.
  loaded.clear();
  active = nullptr;
}

void SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) UnloadAll();
  loaded.push_back(std::make_unique<Scene>(name, nextHandle++));
  Scene& scene = *loaded.back();
  // UnloadAll left `active` null, so it is set before the builder runs. An additive load leaves
  // the active scene as it was.
  if (mode == LoadSceneMode::Single) active = &scene;
  auto& hierarchy = Hierarchy::Current();
  Scene* outer = building;
  building = &scene;
  hierarchy.BeginDeferral();
  try {
    // A builder that throws a std::exception does not undo the load: what it made stays, deferral
    // still ends, and the scene is marked loaded and announced.
    builders.at(name)(scene);
  } catch (const std::exception& e) {
    Log::Error("Exception while building scene " + name + ": " + e.what());
  }
  hierarchy.EndDeferral();
  // Restored only after EndDeferral, so anything created during that call still goes into the new
  // scene.
  building = outer;
  scene.loaded = true;
  sceneLoaded.Invoke(scene, mode);
}

}  // namespace engine
