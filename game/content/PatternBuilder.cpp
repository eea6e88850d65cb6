/*
 * Assembles a whole pattern as one tree of objects. BuildRoot makes an inactive root with the
 * road's spline, and Build hangs the ambience, road, obstacles, scenery, finish, bump signs and
 * key under it. One RoadFrame, made from that spline, the road's width and the bumps, gives the
 * road, obstacles, scenery, gate and signs the same measure, so it has to come after the control
 * points are set. Obstacles come before scenery, which must know the moving ones' roads before it
 * is built.
 */
#include "game/content/PatternBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/content/LowPolyMeshes.h"
#include "game/content/ModelBuilder.h"
#include "game/content/ObstacleBuilder.h"
#include "game/content/RoadBuilder.h"
#include "game/content/RoadFrame.h"
#include "game/content/SceneryBuilder.h"
#include "game/level/PatternData.h"
#include "game/objects/AmbientColor.h"
#include "game/objects/RotateObject.h"
#include "game/objects/TriggerUnit.h"
#include "game/objects/UnitKey.h"

namespace game {

namespace {

constexpr glm::vec3 GOLD{0.98f, 0.78f, 0.2f};
constexpr glm::vec3 CHECK_DARK{0.12f, 0.12f, 0.14f};
constexpr glm::vec3 CHECK_LIGHT{0.96f, 0.96f, 0.96f};
constexpr glm::vec3 POST{0.85f, 0.2f, 0.2f};
constexpr glm::vec3 WARNING{1.0f, 0.8f, 0.1f};

engine::Ref<engine::GameObject> Under(engine::GameObject& parent, const std::string& name) {
  auto child = engine::GameObject::Create(name);
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  return child;
}

engine::Ref<UnitKey> BuildKey(engine::GameObject& root, engine::Ref<engine::TrackSpline> spline, float startPercent) {
  auto key = Under(root, "Key");
  auto follower = key->AddComponent<engine::SplineFollower>();
  follower->SetStartPercent(startPercent);
  follower->SetSpline(spline);
  auto trigger = key->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(PatternBuilder::KEY_RADIUS);
  trigger->SetCenter({0, PatternBuilder::KEY_HEIGHT, 0});
  auto unit = key->AddComponent<UnitKey>();
  unit->Follower = follower;
  ModelBuilder model;
  float y = PatternBuilder::KEY_HEIGHT;
  // Turned a quarter about x, the flat cylinder stands on edge and shows its round face along z.
  glm::mat4 ring = glm::rotate(glm::translate(glm::mat4(1.0f), {0, y + 0.35f, 0}), glm::radians(90.0f), {1, 0, 0});
  model.Add(LowPolyMeshes::Cylinder(0.32f, 0.12f, 10), GOLD, ring);
  model.Box({0.12f, 0.9f, 0.12f}, {0, y - 0.2f, 0}, GOLD);
  // Both teeth begin inside the shaft and stick out on the +x side only, 0.27 and 0.19 from its
  // middle.
  model.Box({0.3f, 0.1f, 0.12f}, {0.12f, y - 0.55f, 0}, GOLD);
  model.Box({0.22f, 0.1f, 0.12f}, {0.08f, y - 0.35f, 0}, GOLD);
  // The model has a child of its own so that the spin turns only what is seen, not the object that
  // carries the follower and the trigger.
  auto shown = Under(*key, "Model");
  model.AttachTo(*shown, true);
  shown->AddComponent<RotateObject>()->RotationSpeed = PatternBuilder::KEY_SPIN;
  return unit;
}

void BuildLevelEnd(engine::GameObject& root, const RoadFrame& frame) {
  auto pose = frame.PlaceAt(frame.Spline().Length() - PatternBuilder::END_BEFORE, 0.0f);
  // The trigger covers the verges too, so passing beside a gate post still meets it.
  float span = frame.HalfWidth() + RoadFrame::VERGE;
  auto end = Under(root, "LevelEnd");
  end->GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
  auto box = end->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({2 * span, PatternBuilder::END_HEIGHT, PatternBuilder::END_DEPTH});
  box->SetCenter({0, PatternBuilder::END_HEIGHT * 0.5f, 0});
  end->AddComponent<TriggerUnit>()->Type = TriggerType::LevelEnd;

  ModelBuilder gate;
  float post = frame.HalfWidth() + 1.0f, top = 4.6f;
  for (float side : {-1.0f, 1.0f}) gate.Box({0.3f, top, 0.3f}, {side * post, top * 0.5f, 0}, POST);
  const int squares = 10;
  // With a half width of 4 the posts are 10 apart and each square is 1 wide, with centres from
  // -4.5 to 4.5. The lower row ends 3.675 above the road.
  float square = 2 * post / squares;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < squares; ++i)
      gate.Box({square, 0.45f, 0.1f}, {-post + square * (i + 0.5f), top - 0.25f - 0.45f * row, 0},
               (i + row) % 2 ? CHECK_DARK : CHECK_LIGHT);
  gate.AttachTo(*Under(*end, "FinishGate"));
}

// Striped posts on both verges a little before each bump, so the player sees it coming.
void BuildBumpSigns(engine::GameObject& root, const RoadFrame& frame) {
  auto spans = frame.BumpSpans();
  for (size_t i = 0; i < spans.size(); ++i) {
    auto sign = Under(root, "BumpSign" + std::to_string(i));
    // The first number of a span is where the bump begins along the road, so subtracting puts the
    // sign ahead of it.
    auto pose = frame.PlaceAt(spans[i].first - PatternBuilder::SIGN_BEFORE, 0.0f);
    sign->GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
    ModelBuilder model;
    for (float side : {-1.0f, 1.0f}) {
      float x = side * (frame.HalfWidth() + 0.8f);
      model.Box({0.12f, 1.2f, 0.12f}, {x, 0.6f, 0}, CHECK_DARK);
      // Stripes 0.16 high at 1.0, 1.16 and 1.32 touch one another and make a single board, light,
      // dark, light.
      for (int stripe = 0; stripe < 3; ++stripe)
        model.Box({0.5f, 0.16f, 0.06f}, {x, 1.0f + 0.16f * stripe, 0.06f}, stripe % 2 ? CHECK_DARK : WARNING);
    }
    model.AttachTo(*sign);
  }
}

}  // namespace

engine::Ref<PatternData> PatternBuilder::BuildRoot(const PatternContent& content, int index) {
  auto root = engine::GameObject::Create("Pattern" + std::to_string(index));
  // Nothing here switches the root on again, so showing the pattern is left to the caller.
  root->SetActive(false);
  auto spline = root->AddComponent<engine::TrackSpline>();
  spline->SetControlPoints(content.RoadPoints);
  auto data = root->AddComponent<PatternData>();
  data->Spline = spline;
  return data;
}

PatternBuilder::Built PatternBuilder::Build(const PatternContent& content, int index, int obstacleLayer) {
  auto data = BuildRoot(content, index);
  auto& root = data->GetGameObject();
  auto spline = data->Spline;

  const auto& look = content.Colours;
  // Shown with the pattern, the scene takes the pattern's ambient and fog colours.
  auto ambience = Under(root, "Ambience")->AddComponent<AmbientColor>();
  ambience->color = glm::vec4(look.Ambient, 1.0f);
  ambience->colorFog = glm::vec4(look.Fog, 1.0f);

  RoadFrame frame(*spline, content.RoadWidth, content.Bumps);
  RoadBuilder(frame, {look.Asphalt, look.Verge, look.Embankment, look.Marking}).Build(*Under(root, "Road"));
  auto obstacles = Under(root, "Obstacles");
  ObstacleBuilder obstacleBuilder(frame, *obstacles, obstacleLayer);
  SceneryBuilder sceneryBuilder(frame, look, *Under(root, "Scenery"));
  for (size_t i = 0; i < content.Obstacles.size(); ++i) {
    const auto& obstacle = content.Obstacles[i];
    obstacleBuilder.Build(obstacle, static_cast<int>(i));
    // The same points that shape the vehicle's own road go to the scenery; a change to PathPoints
    // moves both together.
    if (obstacle.Kind == PatternContent::ObstacleKind::Moving) sceneryBuilder.KeepClearOf(obstacleBuilder.PathPoints(obstacle.Path));
  }
  sceneryBuilder.Build(content.SceneryItems);
  BuildLevelEnd(root, frame);
  BuildBumpSigns(root, frame);
  // The key rides the pattern's main spline, not a road of its own as moving obstacles do.
  return {data, BuildKey(root, spline, content.KeyStartPercent)};
}

}  // namespace game
