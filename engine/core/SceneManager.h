// Scenes by name: a registry of builder functions, loads queued for the loading point at the
// end of the frame, the active scene and the scene-loaded notification.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();
  static SceneManager& Current();

  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  // Takes effect at the loading point; an unknown name is refused with an error line.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static Scene& GetActiveScene();
  static void SetActiveScene(Scene& scene);
  // Loaded scenes in load order; the scene of objects kept across loads is not one of them.
  static int SceneCount();
  static Scene& GetSceneAt(int index);
  static Scene* GetSceneByName(const std::string& name);
  static void MoveGameObjectToScene(GameObject& root, Scene& scene);
  // Raised after a scene's objects ran their creation and enable steps, before any Start.
  static Event<Scene&, LoadSceneMode>& SceneLoaded();

  // Where new objects go: the scene being built, or else the active scene.
  Scene& CreationScene();
  // The scene of objects that survive single-mode loads.
  Scene& PersistentScene() { return *persistent; }
  // The loading point: runs every queued load, and any load requested by those, in order.
  void ProcessLoadingPoint();
  bool HasPendingLoads() const { return !requests.empty(); }

 private:
  void LoadNow(const std::string& name, LoadSceneMode mode);
  void UnloadAll();

  std::map<std::string, Builder> builders;
  std::vector<std::unique_ptr<Scene>> loaded;
  std::unique_ptr<Scene> persistent;
  Scene* active = nullptr;
  Scene* building = nullptr;
  std::vector<std::pair<std::string, LoadSceneMode>> requests;
  Event<Scene&, LoadSceneMode> sceneLoaded;
  int nextHandle = 1;
};

}  // namespace engine
