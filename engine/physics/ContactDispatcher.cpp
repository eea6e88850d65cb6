/*
 * Passes the contact events of a step on to behaviours as hook calls. Deliver decides between
 * trigger and collision, SendCollision describes the contact as one side sees it, and Send finds
 * that side's behaviours and calls them. Each event is sent twice, once per side.
 */
#include "engine/physics/ContactDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ContactDispatcher::Deliver(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) {
    // Looked up for each event, because a hook called for an earlier one may have destroyed either
    // collider.
    Collider* a = e.A.GetIfAlive();
    Collider* b = e.B.GetIfAlive();
    if (!a || !b) continue;
    if (a->IsTrigger() || b->IsTrigger()) {
      Collider& trigger = a->IsTrigger() ? *a : *b;
      Collider& other = &trigger == a ? *b : *a;
      Send(trigger, "OnTriggerEnter", [&other](Behaviour& x) { x.OnTriggerEnter(other); });
      Send(other, "OnTriggerEnter", [&trigger](Behaviour& x) { x.OnTriggerEnter(trigger); });
      continue;
    }
    // Each side sees the other's motion: if A hits a resting B at 5 m/s along x, A is told -5 and
    // B +5. The normal flips likewise.
    SendCollision(*a, *b, e.Point, e.NormalOnB, e.VelocityB - e.VelocityA);
    SendCollision(*b, *a, e.Point, -e.NormalOnB, e.VelocityA - e.VelocityB);
  }
}

void ContactDispatcher::SendCollision(Collider& receiver, Collider& other, glm::vec3 point, glm::vec3 normal,
                                      glm::vec3 relativeVelocity) {
  Collision collision;
  collision.ThisCollider = Ref<Collider>(receiver);
  collision.OtherCollider = Ref<Collider>(other);
  collision.OtherRigidbody = other.AttachedRigidbody();
  collision.OtherObject =
      collision.OtherRigidbody ? Ref<GameObject>(collision.OtherRigidbody->GetGameObject()) : Ref<GameObject>(other.GetGameObject());
  collision.Point = point;
  collision.Normal = normal;
  collision.RelativeVelocity = relativeVelocity;
  Send(receiver, "OnCollisionEnter", [&collision](Behaviour& x) { x.OnCollisionEnter(collision); });
}

// The behaviours are gathered before the first call, since a hook may add or remove components.
// Each is checked again just before its own call, so one that an earlier hook disabled is left
// out.
void ContactDispatcher::Send(Collider& receiver, const char* hook, const std::function<void(Behaviour&)>& call) {
  PhysicsBody* body = receiver.body.Get();
  if (!body) return;
  auto lease = receivers.Borrow();
  std::vector<Ref<Behaviour>>& list = *lease;
  auto collect = [&list](const GameObject& object) {
    for (auto& c : object.Components())
      if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(behaviour);
  };
  collect(receiver.GetGameObject());
  if (body->Attached && &body->Attached->GetGameObject() != &receiver.GetGameObject())
    collect(body->Attached->GetGameObject());
  for (auto& r : list)
    if (r && r->IsActiveAndEnabled()) Hierarchy::Guard(*r, hook, [&] { call(*r); });
}

}  // namespace engine
