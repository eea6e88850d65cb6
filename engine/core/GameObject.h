// A scene object: a name, a tag, a layer, an active flag and components, the first of which
// is always its Transform. Created and destroyed through the hierarchy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // A new root object in the scene being built, or else in the active scene.
  static Ref<GameObject> Create(const std::string& name = "GameObject");
  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }
  bool CompareTag(const std::string& value) const { return tag == value; }
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }

  Transform& GetTransform() const { return *transform; }
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const;
  // Deactivating disables the behaviours below and stops the routines they host.
  void SetActive(bool value);
  Scene& GetScene() const;
  // Names from the root down, joined by "/".
  std::string Path() const;

  // On an active object the component's creation and enable steps run at once.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) raw->hooks = Behaviour::PassHooksOf<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
      raw->cloner = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
    Attach(std::move(component));
    return Ref<T>(raw);
  }

  template <class T>
  Ref<T> GetComponent() const {
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return Ref<T>(t);
    return {};
  }
  // The first live component of type T that `accept` takes, found without making a list.
  template <class T, class Accept>
  T* FindComponent(Accept&& accept) const {
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive() && accept(*t)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) found.emplace_back(t);
    return found;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? Ref<T>() : all.front();
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  template <class T>
  Ref<T> GetComponentInParent() const {
    for (Transform* t = transform; t; t = t->Parent())
      if (auto c = t->GetGameObject().template GetComponent<T>()) return c;
    return {};
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  std::string DescribeForLog() const override { return name; }
  long Id() const { return id; }

 private:
  friend class Hierarchy;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);

  template <class T>
  void CollectInChildren(std::vector<Ref<T>>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    auto own = GetComponents<T>();
    found.insert(found.end(), own.begin(), own.end());
    for (Transform* child : transform->Children())
      child->GetGameObject().template CollectInChildren<T>(found, includeInactive);
  }

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool activeSelf = true;
  long id = 0;
  Scene* scene = nullptr;  // the scene of its root; never null while the object exists
  Transform* transform = nullptr;  // components.front()
  std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine
