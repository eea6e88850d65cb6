#include "engine/physics/RestingPairDispatcher.h"

namespace engine {

RestingPairDispatcher::RestingPairDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
  setNearCallback(&RestingPairDispatcher::NearCallback);
}

void RestingPairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                      btDispatcher* dispatcher) {
  ++pass;
  btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

bool RestingPairDispatcher::ChangedThisPass(btCollisionObject& object) const {
  // Every pair is visited every pass, so the first pass that sees a new revision is the pass
  // of the change, or the first of a pair found since.
  if (object.getUpdateRevisionInternal() != object.getUserIndex2()) {
    object.setUserIndex2(object.getUpdateRevisionInternal());
    object.setUserIndex3(pass);
  }
  return object.getUserIndex3() == pass;
}

void RestingPairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                         const btDispatcherInfo& info) {
  auto& self = static_cast<RestingPairDispatcher&>(dispatcher);
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (pair.m_algorithm && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
    bool changedA = self.ChangedThisPass(*a);
    bool changedB = self.ChangedThisPass(*b);
    if (!changedA && !changedB) return;
  }
  defaultNearCallback(pair, dispatcher, info);
}

}  // namespace engine
