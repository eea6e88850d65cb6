/*
 * Passes creation, activation and component registration on to the current Hierarchy, and answers
 * the active state and the path by walking up the transform parents.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Hierarchy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(const std::string& name) {
  return Ref<GameObject>(&Hierarchy::Current().CreateObject(name, SceneManager::Current().CreationScene()));
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = transform; t; t = t->Parent())
    if (!t->GetGameObject().activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool value) { Hierarchy::Current().SetActive(*this, value); }

Scene& GameObject::GetScene() const { return *scene; }

std::string GameObject::Path() const {
  std::string path = name;
  for (const Transform* t = transform->Parent(); t; t = t->Parent()) path = t->Name() + "/" + path;
  return path;
}

// Owner and storage are set before the hierarchy is told, because that call may run Awake, which
// can already look up this object's components or add more.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.owner = this;
  components.push_back(std::move(component));
  Hierarchy::Current().OnComponentAdded(*this, ref);
}

}  // namespace engine
