#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

// A new pair counts once its closest points are this near (metres); an existing pair keeps
// touching while Bullet keeps any contact point for it, so resting contacts do not flicker.
constexpr float TOUCH_DISTANCE = 0.01f;

}  // namespace

const std::vector<ContactEvent>& ContactTracker::Gather(const BulletWorld& world) {
  events.clear();
  now.clear();
  int count = world.ManifoldCount();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = &world.Manifold(i);
    auto* a = static_cast<PhysicsBody*>(manifold->getBody0()->getUserPointer());
    auto* b = static_cast<PhysicsBody*>(manifold->getBody1()->getUserPointer());
    // A trigger riding on a body does not report that body's own colliders.
    if (!a || !b || (a->Attached && a->Attached == b->Attached)) continue;
    for (int k = 0; k < manifold->getNumContacts(); ++k) {
      const btManifoldPoint& point = manifold->getContactPoint(k);
      Collider* ca = a->ColliderAt(point.m_index0);
      Collider* cb = b->ColliderAt(point.m_index1);
      if (!ca || !cb || ca == cb) continue;
      Pair key = Key(ca, cb);
      auto at = std::lower_bound(now.begin(), now.end(), key);
      if (at != now.end() && *at == key) continue;
      bool was = std::binary_search(touching.begin(), touching.end(), key);
      if (!was && point.getDistance() > TOUCH_DISTANCE) continue;
      now.insert(at, key);
      if (was) continue;
      btVector3 p = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      events.push_back({a->Kind == BodyKind::Trigger || b->Kind == BodyKind::Trigger, Ref<Collider>(ca),
                        Ref<Collider>(cb), ToGlm(p), ToGlm(point.m_normalWorldOnB),
                        ToGlm(a->ImpactVelocityAt(p)), ToGlm(b->ImpactVelocityAt(p))});
    }
  }
  touching.swap(now);
  return events;
}

void ContactTracker::Forget(const Collider* collider) {
  std::erase_if(touching, [collider](const Pair& p) { return p.first == collider || p.second == collider; });
}

}  // namespace engine
