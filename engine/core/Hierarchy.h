// Owns every scene object and applies the lifecycle rules: creation and enable steps,
// activation, deferred destruction, copies of object trees, and the search for components.
//
// Design note: objects are owned here rather than by their parents so that a destruction
// queued during a traversal never frees memory that the traversal still walks; every
// destruction waits for the destruction step at the end of the frame.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourList.h"
#include "engine/core/GameObject.h"
#include "engine/core/ListPool.h"
#include "engine/core/Log.h"

namespace engine {

class Scene;

class Hierarchy {
 public:
  Hierarchy();
  ~Hierarchy();
  // The hierarchy of the running engine.
  static Hierarchy& Current();

  GameObject& CreateObject(const std::string& name, Scene& scene);
  void OnComponentAdded(GameObject& object, Component& component);
  void Reparent(Transform& child, Transform* parent, bool keepWorldPose);
  void SetSiblingIndex(Transform& child, int index);
  void SetActive(GameObject& object, bool value);
  void SetEnabled(Behaviour& behaviour, bool value);

  // Marks for destruction: handles read as none at once, the object goes at the frame's end.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // The destruction step: disable and destroy hooks, then the memory.
  void FlushDestructions();
  // Destroys at once; used when a scene is unloaded at the loading point.
  void DestroyNow(GameObject& object);

  Ref<GameObject> Instantiate(const GameObject& original, Transform* parent, Scene& scene);
  void MoveToScene(GameObject& root, Scene& scene);

  // While deferred, creation and enable steps of added components wait until the outermost
  // EndDeferral, so a scene or a copy is complete before any of its behaviours wakes up.
  void BeginDeferral();
  void EndDeferral();

  // Rises whenever a component or an object comes or goes, an object changes parent or its
  // place among its siblings: what was found by walking the tree holds while it stays the same.
  uint64_t StructureVersion() const { return structureVersion; }
  // Rises whenever an object's own active flag or a behaviour's enabled flag changes.
  uint64_t ActivityVersion() const { return activityVersion; }

  // The behaviours a pass of the frame loop visits, in creation order; destroyed ones leave at
  // the destruction step.
  BehaviourList& Behaviours(BehaviourPass pass) { return passes[static_cast<size_t>(pass)]; }
  // Root objects of a scene in creation order.
  std::vector<GameObject*> RootsOf(const Scene& scene) const;
  int RootIndex(const GameObject& object) const;
  int ObjectCount() const { return static_cast<int>(objects.size()); }

  // First component of type T on an object active in the hierarchy, in creation order.
  template <class T>
  Ref<T> FindObjectOfType() const {
    for (auto& [id, object] : objects)
      if (object->IsAlive() && object->ActiveInHierarchy())
        if (auto found = object->template GetComponent<T>()) return found;
    return {};
  }
  template <class T>
  std::vector<Ref<T>> FindObjectsOfType() const {
    std::vector<Ref<T>> found;
    for (auto& [id, object] : objects)
      if (object->IsAlive() && object->ActiveInHierarchy())
        for (auto& c : object->template GetComponents<T>()) found.push_back(c);
    return found;
  }

  // Runs one callback of a behaviour; an exception is logged with the object and the hook
  // and goes no further, so the frame carries on with the next callback.
  template <class F>
  static void Guard(const Object& context, const char* hook, F&& callback) {
    try {
      callback();
    } catch (const std::exception& e) {
      ReportError(context, hook, e.what());
    } catch (...) {
      ReportError(context, hook, "unknown exception");
    }
  }
  static void ReportError(const Object& context, const char* hook, const std::string& what);

 private:
  void Activate(Behaviour& behaviour);
  void Deactivate(Behaviour& behaviour);
  void PropagateActivation(GameObject& object, bool active);
  void MarkDead(GameObject& object);
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
  void DestroyComponentNow(Component& component);
  void Forget(Behaviour& behaviour);
  GameObject& CloneTree(const GameObject& original, Transform* parent, Scene& scene);

  std::map<long, std::unique_ptr<GameObject>> objects;  // by id, so in creation order
  std::array<BehaviourList, 5> passes;  // by BehaviourPass
  uint64_t nextCreationPlace = 1;
  uint64_t structureVersion = 0;
  uint64_t activityVersion = 0;
  std::vector<long> pendingObjects;  // ids queued for destruction
  std::vector<std::pair<long, Component*>> pendingComponents;  // owner id and component
  std::vector<Ref<Behaviour>> deferred;
  // The snapshots an activation walks while its hooks run.
  ListPool<Behaviour*> behaviourLists;
  ListPool<Transform*> transformLists;
  int deferralDepth = 0;
  long nextId = 1;
};

// The game-facing forms of the hierarchy's operations.
void Destroy(GameObject& object);
void Destroy(Component& component);
// A copy of the object tree; the copy is a root unless a parent is given (local pose kept).
Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr);
// Moves the object's root into the scene that survives single-mode loads.
void DontDestroyOnLoad(GameObject& object);
template <class T>
Ref<T> FindObjectOfType() {
  return Hierarchy::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType() {
  return Hierarchy::Current().FindObjectsOfType<T>();
}

}  // namespace engine
