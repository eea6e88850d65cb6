/*
 * Drives scene objects from creation to freeing. Attaching a component enters a behaviour in the
 * pass lists and, on an active object, wakes it; a change of flag or parent runs enable and
 * disable hooks down the subtree when the effective state flips. Destroy only marks and queues,
 * and FlushDestructions later runs the hooks and frees the memory. Hooks may call back into this
 * class, so state flags are set before a hook runs, and lists that hooks could change are copied
 * or moved out before they are walked.
 */
#include "engine/core/Hierarchy.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

Hierarchy::Hierarchy() = default;

Hierarchy::~Hierarchy() {
  // Teardown of the whole engine: no hooks run, every object is freed children first.
  deferred.clear();
  for (auto& pass : passes) pass.Clear();
  // All objects are marked dead before the first is freed, so a handle used in a destructor does
  // not read an object that is already gone as alive.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) it->second->MarkDead();
  objects.clear();
}

Hierarchy& Hierarchy::Current() { return Engine::Get().GetHierarchy(); }

void Hierarchy::ReportError(const Object& context, const char* hook, const std::string& what) {
  Log::Error("Exception in " + std::string(hook) + " of " + context.DescribeForLog() + ": " + what,
             &context);
}

GameObject& Hierarchy::CreateObject(const std::string& name, Scene& scene) {
  auto object = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject& ref = *object;
  ref.id = nextId++;
  ref.scene = &scene;
  // The object must be in the map with its id and scene set before the Transform is attached.
  // Attaching also raises structureVersion, so creation does not raise it separately.
  objects.emplace(ref.id, std::move(object));
  auto transform = std::make_unique<Transform>();
  ref.transform = transform.get();
  ref.Attach(std::move(transform));
  return ref;
}

void Hierarchy::OnComponentAdded(GameObject& object, Component& component) {
  ++structureVersion;
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (!behaviour) return;
  behaviour->creationPlace = nextCreationPlace++;
  Behaviours(BehaviourPass::All).Append(*behaviour);
  Behaviours(BehaviourPass::Start).Append(*behaviour);
  uint8_t hooks = behaviour->PassHooks();
  if (hooks & Behaviour::FIXED_UPDATE) Behaviours(BehaviourPass::FixedUpdate).Append(*behaviour);
  if (hooks & Behaviour::UPDATE) Behaviours(BehaviourPass::Update).Append(*behaviour);
  if (hooks & Behaviour::LATE_UPDATE) Behaviours(BehaviourPass::LateUpdate).Append(*behaviour);
  // Activation comes last, since Awake may add further behaviours, which then take later creation
  // places. On an inactive object Awake waits until PropagateActivation reaches it.
  if (object.ActiveInHierarchy()) Activate(*behaviour);
}

void Hierarchy::Activate(Behaviour& b) {
  if (deferralDepth > 0) {
    deferred.emplace_back(&b);
    return;
  }
  // Awake runs once, even for a disabled behaviour. Setting the flag first keeps a nested
  // activation from running it again.
  if (!b.awoken) {
    b.awoken = true;
    Guard(b, "Awake", [&] { b.Awake(); });
  }
  // Everything is tested afresh because Awake may have destroyed or disabled the behaviour,
  // deactivated its object, or already caused OnEnable.
  if (b.IsAlive() && b.enabled && !b.enableCalled && b.GetGameObject().ActiveInHierarchy()) {
    b.enableCalled = true;
    Guard(b, "OnEnable", [&] { b.OnEnable(); });
  }
}

void Hierarchy::Deactivate(Behaviour& b) {
  if (b.enableCalled) {
    b.enableCalled = false;
    Guard(b, "OnDisable", [&] { b.OnDisable(); });
  }
  // Routines stop even when OnDisable was not due, and after the hook, so those it starts end too.
  // SetEnabled, by contrast, leaves routines running.
  RoutineScheduler::Current().StopAllOf(b);
}

void Hierarchy::BeginDeferral() { ++deferralDepth; }

void Hierarchy::EndDeferral() {
  if (--deferralDepth > 0) return;
  // The list is moved out because a hook may open a deferral of its own and queue more. Behaviours
  // skipped here as inactive get their Awake when their object is activated.
  auto waiting = std::move(deferred);
  deferred.clear();
  for (auto& b : waiting)
    if (b && b->GetGameObject().ActiveInHierarchy()) Activate(*b);
}

// Works from borrowed snapshots, as hooks may add components or children; each level of the
// recursion borrows its own. A child whose own flag is off is skipped with its subtree, whose
// effective state does not change.
void Hierarchy::PropagateActivation(GameObject& object, bool active) {
  auto own = behaviourLists.Borrow();
  for (auto& c : object.components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsAlive()) own->push_back(b);
  for (Behaviour* b : *own) active ? Activate(*b) : Deactivate(*b);
  auto children = transformLists.Borrow();
  children->assign(object.transform->Children().begin(), object.transform->Children().end());
  for (Transform* child : *children) {
    GameObject& go = child->GetGameObject();
    if (go.activeSelf && go.IsAlive()) PropagateActivation(go, active);
  }
}

void Hierarchy::SetActive(GameObject& object, bool value) {
  if (object.activeSelf == value) return;
  ++activityVersion;
  bool before = object.ActiveInHierarchy();
  object.activeSelf = value;
  // Under an inactive parent the effective state is false before and after, so only the flag
  // changes and no hook runs.
  if (object.ActiveInHierarchy() != before && object.IsAlive()) PropagateActivation(object, !before);
}

void Hierarchy::SetEnabled(Behaviour& b, bool value) {
  if (b.enabled == value) return;
  ++activityVersion;
  b.enabled = value;
  // Before Awake, or on an inactive object, only the flag is stored; Activate reads it later.
  if (!b.awoken || !b.IsAlive() || !b.GetGameObject().ActiveInHierarchy()) return;
  if (value && !b.enableCalled) {
    b.enableCalled = true;
    Guard(b, "OnEnable", [&] { b.OnEnable(); });
  } else if (!value && b.enableCalled) {
    b.enableCalled = false;
    Guard(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void Hierarchy::Reparent(Transform& child, Transform* parent, bool keepWorldPose) {
  if (parent == child.parent) return;
  if (parent && parent->IsChildOf(child)) throw std::logic_error("an object cannot become its own descendant");
  GameObject& object = child.GetGameObject();
  bool wasActive = object.ActiveInHierarchy();
  // The world pose has to be read while the old parent is still linked, since the setters below
  // restore it relative to the new one.
  glm::vec3 position = child.Position();
  glm::quat rotation = child.Rotation();
  glm::vec3 scale = child.LossyScale();
  if (child.parent) std::erase(child.parent->children, &child);
  child.parent = parent;
  child.Touch();
  ++structureVersion;
  if (parent) {
    parent->children.push_back(&child);
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree takes the new parent's scene, keeping the rule that an object's scene is
    // that of its root. An object detached to become a root stays in its scene.
    for (GameObject* go : subtree) go->scene = parent->GetGameObject().scene;
  }
  if (keepWorldPose) {
    child.SetPosition(position);
    child.SetRotation(rotation);
    glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Scales divide per axis: a world scale of 6 under a parent scale of 2 becomes a local 3.
    child.localScale = scale / parentScale;
  }
  if (object.ActiveInHierarchy() != wasActive) PropagateActivation(object, !wasActive);
}

void Hierarchy::SetSiblingIndex(Transform& child, int index) {
  if (!child.parent) return;
  auto& list = child.parent->children;
  // The child is taken out first, so the index counts places among the others. Moving A to 5 in A,
  // B, C clamps to 2 and gives B, C, A.
  std::erase(list, &child);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, &child);
  ++structureVersion;
}

void Hierarchy::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
  out.push_back(&object);
  for (Transform* child : object.transform->Children()) CollectSubtree(child->GetGameObject(), out);
}

void Hierarchy::MarkDead(GameObject& object) {
  ++structureVersion;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* go : subtree) {
    go->MarkDead();
    for (auto& c : go->components) c->MarkDead();
  }
}

void Hierarchy::Destroy(GameObject& object) {
  if (!object.IsAlive()) return;
  MarkDead(object);
  // The id is queued rather than a pointer, because the object may be freed with an ancestor
  // before its turn; the lookup then finds nothing.
  pendingObjects.push_back(object.id);
}

void Hierarchy::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  if (dynamic_cast<Transform*>(&component)) {
    Log::Warning("A Transform cannot be destroyed on its own; destroy its object instead", &component);
    return;
  }
  component.MarkDead();
  ++structureVersion;
  pendingComponents.emplace_back(component.GetGameObject().id, &component);
}

void Hierarchy::FlushDestructions() {
  // Hooks may destroy more, so the loop runs until both queues stay empty. Components go first,
  // and the owner id is checked before the pointer is touched, since a freed owner took its
  // components with it.
  while (!pendingObjects.empty() || !pendingComponents.empty()) {
    auto components = std::move(pendingComponents);
    pendingComponents.clear();
    for (auto& [ownerId, component] : components)
      if (objects.contains(ownerId)) DestroyComponentNow(*component);
    auto ids = std::move(pendingObjects);
    pendingObjects.clear();
    for (long id : ids)
      if (auto it = objects.find(id); it != objects.end()) DestroyNow(*it->second);
  }
  for (auto& pass : passes) pass.Compact();
}

void Hierarchy::Forget(Behaviour& b) {
  // Deactivate has stopped routines already, but OnDestroy may have started new ones.
  RoutineScheduler::Current().StopAllOf(b);
  for (auto& pass : passes) pass.Remove(b);
}

void Hierarchy::DestroyComponentNow(Component& component) {
  GameObject& owner = component.GetGameObject();
  auto it = std::find_if(owner.components.begin(), owner.components.end(),
                         [&](auto& c) { return c.get() == &component; });
  if (it == owner.components.end()) return;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    Deactivate(*b);
    if (b->awoken) Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
    Forget(*b);
  }
  // Hooks may have added components; find it again before freeing.
  std::erase_if(owner.components, [&](auto& c) { return c.get() == &component; });
}

void Hierarchy::DestroyNow(GameObject& object) {
  if (!objects.contains(object.id)) return;
  MarkDead(object);
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  std::vector<Behaviour*> hosted;
  for (GameObject* go : subtree)
    for (auto& c : go->components)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) hosted.push_back(b);
  // Separate passes let every behaviour of the tree be disabled before the first OnDestroy runs,
  // and all OnDestroy hooks finish before any is taken off the pass lists. A behaviour that never
  // woke gets no OnDestroy.
  for (Behaviour* b : hosted) Deactivate(*b);
  for (Behaviour* b : hosted)
    if (b->awoken) Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
  for (Behaviour* b : hosted) Forget(*b);
  if (object.transform->parent) std::erase(object.transform->parent->children, object.transform);
  object.transform->parent = nullptr;
  // Children first, so no object outlives the memory of its parent's list.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) objects.erase((*it)->id);
}

// Copies one object, then its live children recursively. Active flag and local pose are written
// directly, as no behaviour is attached yet, and the parent is linked without keeping the world
// pose so that the copied local values stand.
GameObject& Hierarchy::CloneTree(const GameObject& original, Transform* parent, Scene& scene) {
  GameObject& copy = CreateObject(original.name, scene);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf = original.activeSelf;
  Transform& t = *copy.transform;
  t.localPosition = original.transform->localPosition;
  t.localRotation = original.transform->localRotation;
  t.localScale = original.transform->localScale;
  if (parent) Reparent(t, parent, false);
  for (auto& c : original.components) {
    // CreateObject has already given the copy its Transform, so the original's is not cloned.
    if (c.get() == original.transform || !c->IsAlive()) continue;
    if (!c->cloner) {
      Log::Error("A component of " + original.name + " cannot be copied and was left out", &original);
      continue;
    }
    copy.Attach(c->cloner(*c));
  }
  for (Transform* child : original.transform->Children())
    if (child->IsAlive()) CloneTree(child->GetGameObject(), &t, scene);
  return copy;
}

Ref<GameObject> Hierarchy::Instantiate(const GameObject& original, Transform* parent, Scene& scene) {
  if (!original.IsAlive()) throw MissingReferenceError("the object to copy has been destroyed");
  BeginDeferral();
  GameObject* copy = nullptr;
  try {
    copy = &CloneTree(original, parent, scene);
    // Only the top object gets the suffix, and before the deferral ends, so Awake already sees the
    // final name.
    copy->name = original.name + "(Clone)";
  } catch (...) {
    // The depth must be brought back down on failure too, or later behaviours would stay queued
    // and never wake.
    EndDeferral();
    throw;
  }
  EndDeferral();
  return Ref<GameObject>(copy);
}

void Hierarchy::MoveToScene(GameObject& root, Scene& scene) {
  if (root.transform->parent) {
    Log::Warning("Only a root object can move to another scene", &root);
    return;
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* go : subtree) go->scene = &scene;
}

// The map is ordered by rising id, which gives creation order. Roots marked dead are included
// until they are freed.
std::vector<GameObject*> Hierarchy::RootsOf(const Scene& scene) const {
  std::vector<GameObject*> roots;
  for (auto& [id, object] : objects)
    if (object->scene == &scene && !object->transform->parent) roots.push_back(object.get());
  return roots;
}

int Hierarchy::RootIndex(const GameObject& object) const {
  auto roots = RootsOf(*object.scene);
  auto it = std::find(roots.begin(), roots.end(), &object);
  return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void Destroy(GameObject& object) { Hierarchy::Current().Destroy(object); }
void Destroy(Component& component) { Hierarchy::Current().Destroy(component); }

Ref<GameObject> Instantiate(const GameObject& original, Transform* parent) {
  Scene& scene = parent ? parent->GetGameObject().GetScene() : SceneManager::Current().CreationScene();
  return Hierarchy::Current().Instantiate(original, parent, scene);
}

void DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.GetTransform().Root().GetGameObject();
  Hierarchy::Current().MoveToScene(root, SceneManager::Current().PersistentScene());
}

}  // namespace engine
