// The key running ahead along the road.
#include "game/objects/UnitKey.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/GameplayManager.h"
#include "game/objects/Tags.h"

namespace game {

void UnitKey::OnEnable() { speed = StartSpeed; }

void UnitKey::Update() {
  if (resting) return;
  // With the default values the speed climbs from 15 by 1 per second and reaches the cap of 20
  // after five seconds, whatever the frame rate.
  speed = std::min(MaxSpeed, speed + Acceleration * engine::Time::DeltaTime());
  Follower->SetSpeed(speed);
  // Checked after the speed update, so zero is the last speed the follower receives.
  if (Follower->Percent() >= static_cast<double>(KEY_STOP_PERCENT)) {
    Follower->SetSpeed(0.0f);
    resting = true;
  }
}

void UnitKey::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag(Tags::PLAYER)) return;
  GameplayManager::Instance()->OnPlayerCollectKey();
  GetGameObject().SetActive(false);
}

}  // namespace game
