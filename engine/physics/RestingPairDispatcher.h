// Bullet's collision dispatcher, less the narrow phase of pairs that cannot have changed: two
// bodies Bullet never moves itself (static, kinematic: a trigger on the road, a trigger
// beside a resting obstacle), neither of them moved, reshaped or retuned since the pair was
// last examined. Their contact points would come out as Bullet already holds them, so the
// manifolds, the contact reports and their order stay as they were; a pair found this pass
// is always examined. Internal to the physics folder.
//
// It keeps, on each collision object, the revision it last saw (user index 2) and the pass
// in which that changed (user index 3); nothing else in the engine uses those two.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class RestingPairDispatcher : public btCollisionDispatcher {
 public:
  explicit RestingPairDispatcher(btCollisionConfiguration* configuration);

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  // Whether `object` was moved (or given a new shape, friction, ...) before this pass.
  bool ChangedThisPass(btCollisionObject& object) const;

  int pass = 0;
};

}  // namespace engine
