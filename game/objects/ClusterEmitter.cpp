// The pool of copies, the spawner and the drift.
#include "game/objects/ClusterEmitter.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenProjection.h"

namespace game {

// Runs a fixed pool of copies: Start makes them all inactive, the spawner routine switches one on
// at a time, Update moves the live ones and retires the old, and LateUpdate then settles what is
// drawn and where the shadows lie. A copy's active flag is what marks it as live, and all steps go
// by it. The copies, their ages and their shadows share one index, so the lists must stay in step.
void ClusterEmitter::Start() {
  engine::Transform& emitter = GetTransform();
  for (int i = 0; i < MaxClusters; ++i) {
    const engine::Transform& original = *Clusters[engine::Random::Range(0, Clusters.Count())];
    auto copy = engine::Instantiate(original.GetGameObject());
    engine::Transform& cluster = copy->GetTransform();
    cluster.SetPositionAndRotation(emitter.Position(), engine::Random::RotationUniform());
    copy->SetActive(false);
    cluster.SetLocalScale(glm::vec3(RandomScale()));
    _clusters.Add(engine::Ref<engine::Transform>(cluster));
    _clustersLifetime.Add(0.0f);
    // Either every copy gets a shadow or none does, which keeps the indices equal; an empty list
    // tells LateUpdate there are none.
    if (!Shadow) continue;
    auto shadow = engine::Instantiate(Shadow->GetGameObject());
    shadow->SetActive(false);
    _shadows.Add(engine::Ref<engine::Transform>(shadow->GetTransform()));
  }
  StartRoutine(Spawner());
}

engine::Routine ClusterEmitter::Spawner() {
  while (true) {
    // Spawning comes before the wait, so the first copy does not wait out SpawnRate. With 12
    // copies, a rate of 0.5 and a life of 8, the pool is used up after about 5.5 seconds and
    // further turns do nothing until a copy retires.
    SpawnOne();
    co_await engine::WaitSeconds{SpawnRate};
  }
}

void ClusterEmitter::SpawnOne() {
  for (int i = 0; i < _clusters.Count(); ++i) {
    engine::Transform& cluster = *_clusters[i];
    if (cluster.GetGameObject().ActiveSelf()) continue;
    glm::vec3 forward = GetTransform().Forward();
    glm::vec3 point = engine::Random::InsideUnitSphere();
    // Removes the part along forward, which leaves an offset in the plane across it: with forward
    // (0, 0, 1), point (0.5, 0.2, 0.6) becomes (0.5, 0.2, 0). The offset is shorter than 1 for
    // most points, so Shape.x is no minimum distance.
    glm::vec3 across = point - glm::dot(point, forward) * forward;
    float radius = engine::Random::Range(Shape.x, Shape.y);
    cluster.SetPositionAndRotation(GetTransform().Position() + across * radius, engine::Random::RotationUniform());
    cluster.SetLocalScale(glm::vec3(RandomScale()));
    cluster.GetGameObject().SetActive(true);
    // A reused copy still holds its old age and would be retired on the next update without this.
    _clustersLifetime[i] = 0.0f;
    return;
  }
}

void ClusterEmitter::Update() {
  float dt = engine::Time::DeltaTime();
  glm::vec3 drift = GetTransform().Forward() * ClusterAcceleration * dt;
  for (int i = 0; i < _clusters.Count(); ++i) {
    engine::Transform& cluster = *_clusters[i];
    if (!cluster.GetGameObject().ActiveSelf()) continue;
    cluster.Translate(drift);
    // The age is tested before it grows: with LifeTime 1 and steps of 0.5, a copy is put away on
    // its third update.
    if (_clustersLifetime[i] >= LifeTime)
      cluster.GetGameObject().SetActive(false);
    else
      _clustersLifetime[i] += dt;
  }
}

void ClusterEmitter::LateUpdate() {
  if (ClearOfTop <= 0.0f && _shadows.Empty()) return;
  auto main = engine::Camera::Main();
  std::optional<engine::ScreenProjection> projection;
  // Built once per frame and shared by all copies; a null pointer means nothing is kept out.
  if (main && ClearOfTop > 0.0f) projection.emplace(*main);
  const engine::ScreenProjection* camera = projection ? &*projection : nullptr;
  for (int i = 0; i < _clusters.Count(); ++i) {
    engine::Transform& cluster = *_clusters[i];
    // Must come before the skip below, as it also puts away the shadow of a retired copy.
    if (i < _shadows.Count()) PlaceShadow(i, camera);
    if (!cluster.GetGameObject().ActiveSelf()) continue;
    auto renderer = cluster.GetGameObject().GetComponent<engine::MeshRenderer>();
    // Hides through the renderer, not the active flag: an inactive copy would stop drifting and be
    // taken for a free one.
    if (renderer) renderer->SetEnabled(Shown(cluster, camera));
  }
}

void ClusterEmitter::PlaceShadow(int i, const engine::ScreenProjection* camera) {
  const engine::Transform& cluster = *_clusters[i];
  engine::Transform& shadow = *_shadows[i];
  bool live = cluster.GetGameObject().ActiveSelf();
  if (live) {
    glm::vec3 at = cluster.Position();
    at.y = GetTransform().Position().y - ShadowDrop;
    shadow.SetPositionAndRotation(at, GetTransform().Rotation());
    shadow.SetLocalScale(cluster.LocalScale());
    // Tested at the shadow's own place, so it can show while its copy is hidden.
    live = Shown(shadow, camera);
  }
  if (shadow.GetGameObject().ActiveSelf() != live) shadow.GetGameObject().SetActive(live);
}

bool ClusterEmitter::Shown(const engine::Transform& cluster, const engine::ScreenProjection* camera) const {
  return ClearOfTop <= 0.0f || !camera || !ReachesTop(cluster, *camera);
}

bool ClusterEmitter::ReachesTop(const engine::Transform& cluster, const engine::ScreenProjection& camera) const {
  auto renderer = cluster.GetGameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) return false;
  engine::Bounds bounds = renderer->WorldBounds();
  // Screen y grows upwards: 1000 pixels high with ClearOfTop 0.2 puts the line at 800.
  float line = camera.PixelSize().y * (1.0f - ClearOfTop);
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the index picks a side on one axis: corner 5 is +x, -y, +z.
    glm::vec3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
    glm::vec3 screen = camera.Project(bounds.Center() + bounds.Extents() * sign);
    // A corner behind the camera projects nowhere sensible: the copy may reach anywhere.
    if (screen.z <= 0.0f || screen.y >= line) return true;
  }
  return false;
}

float ClusterEmitter::RandomScale() const { return engine::Random::Range(Size.x, Size.y); }

}  // namespace game
