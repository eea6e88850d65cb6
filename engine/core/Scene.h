// One loaded scene: a name and the root objects created in it.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int handle) : name(std::move(name)), handle(handle) {}

  const std::string& Name() const { return name; }
  // Unique per load: a scene loaded twice has two handles.
  int Handle() const { return handle; }
  bool IsLoaded() const { return loaded; }
  std::vector<GameObject*> RootObjects() const;
  bool operator==(const Scene& other) const { return handle == other.handle; }

 private:
  friend class SceneManager;
  std::string name;
  int handle;
  bool loaded = false;
};

}  // namespace engine
