// The checks of one pattern built in a headless engine.
#include "tools/level_validator/PatternChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/content/PatternBuilder.h"
#include "game/level/GameplayManager.h"
#include "game/level/PatternData.h"
#include "game/objects/AnimatedObstacleUnit.h"
#include "game/objects/ObstacleUnit.h"
#include "game/objects/SplineObstacleUnit.h"
#include "game/objects/TriggerUnit.h"
#include "game/objects/UnitKey.h"
#include "game/scenes/LevelScene.h"

namespace game {

namespace {

// The name InRoad expects on the direct child of the pattern's root that holds the road.
constexpr const char* ROAD = "Road";
constexpr float ON_SURFACE = 0.05f;  // metres above the road that count as in the way
constexpr float LOOK_DOWN = 10.0f;   // metres above a point from which the road is looked for

std::string Name(const engine::GameObject& object) { return "'" + object.Name() + "'"; }

// One decimal, so 12.34 becomes "12.3". The messages use it for seconds, speeds and shares of the
// road as well as metres.
std::string Metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// World positions of the eight corners of every solid box found under the object. Triggers are
// left out, as they stop nobody, and an object with no solid box gives an empty list.
std::vector<glm::vec3> Corners(const engine::GameObject& object) {
  std::vector<glm::vec3> corners;
  for (auto& box : object.GetComponentsInChildren<engine::BoxCollider>(true)) {
    if (box->IsTrigger()) continue;
    glm::vec3 half = box->Size() * 0.5f;
    for (int i = 0; i < 8; ++i) {
      // The three low bits of `i` pick the side on each axis: 5 is binary 101 and gives +x, -y,
      // +z.
      glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
      corners.push_back(box->GetTransform().TransformPoint(box->Center() + half * sign));
    }
  }
  return corners;
}

// True when the footprint overlaps a strip of `halfWidth` to both sides of the road's middle,
// between ON_SURFACE and CAR_HEIGHT. Touching is not overlapping: something reaching from 1.3 to
// 2.0 across leaves a strip of 1.3 clear, and something whose underside is at 1.6 m can be driven
// under.
bool Blocks(const Footprint& covered, float halfWidth) {
  return covered.AcrossMax > -halfWidth && covered.AcrossMin < halfWidth && covered.UpMax > ON_SURFACE &&
         covered.UpMin < PatternChecker::CAR_HEIGHT;
}

// The longest run of clear samples, the cycle read as a ring.
int LongestClearRun(const std::vector<bool>& clear) {
  const int count = static_cast<int>(clear.size());
  int best = 0, run = 0;
  // Two rounds let a run continue from the last sample into the first: clear, blocked, clear,
  // clear gives 3, not 2. The cap at `count` keeps an always clear cycle from counting double, and
  // an empty cycle gives 0.
  for (int i = 0; i < 2 * count; ++i) {
    run = clear[static_cast<size_t>(i % count)] ? run + 1 : 0;
    best = std::max(best, std::min(run, count));
  }
  return best;
}

// Advances the engine by exactly one sample step with empty input, so footprints taken between
// calls are evenly spaced in time.
void RunFrame() {
  engine::Engine::Get().GetInput().Feed({});
  engine::Engine::Get().RunFrame(PatternChecker::SAMPLE_SECONDS);
}

}  // namespace

std::vector<std::string> PatternChecker::Check(const PatternContent& content, int index) {
  // The scene's loader shares ownership of this holder, so it can outlive the call. It keeps
  // `content` only by reference, so the content must live as long as the scene may be loaded.
  auto built = std::make_shared<engine::Ref<PatternData>>();
  std::string scene = "Inspect" + std::to_string(index);
  if (!engine::SceneManager::IsRegistered(scene))
    engine::SceneManager::Register(scene, [&content, index, built](engine::Scene&) {
      *built = PatternBuilder::Build(content, index, LevelScene::ObstacleLayer()).Data;
    });
  engine::SceneManager::LoadScene(scene);
  // The loader runs by this point and fills `built`; a null inside it means there is no pattern to
  // check.
  engine::Engine::Get().ProcessLoadingPoint();
  if (!*built) return {"the pattern could not be built"};
  engine::GameObject& root = (*built)->GetGameObject();
  // Moving obstacles stay off: on they would report to a level run this scene does not have.
  for (auto& moving : root.GetComponentsInChildren<SplineObstacleUnit>(true)) moving->GetGameObject().SetActive(false);
  // The root is switched on only after the moving obstacles are off, so they do not become active
  // along with it. One frame then passes before the checks cast rays and measure places.
  root.SetActive(true);
  RunFrame();
  PatternChecker checker(content, root);
  checker.CheckTime();
  checker.CheckDrop();
  checker.CheckLevelEnd();
  checker.CheckKey();
  // Last, because it runs many frames and so moves the scene on; the checks above see the pattern
  // as it stands after a single frame. No check stops the next, so one pattern can collect several
  // problems.
  checker.CheckObstacles();
  return checker.problems;
}

// Keeps references to the content and the root, so both must outlive the checker. The root must
// carry a PatternData, whose spline is the road that places are measured along.
PatternChecker::PatternChecker(const PatternContent& content, engine::GameObject& root)
    : content(content),
      root(root),
      road(root.GetComponent<PatternData>()->Spline),
      halfWidth(content.RoadWidth * 0.5f) {}

void PatternChecker::CheckTime() {
  // A 600 m road at 10 m/s needs 60 s: a limit of 60 passes and 59 is reported.
  float needed = static_cast<float>(road->Length()) / CAREFUL_SPEED;
  if (static_cast<float>(content.Time) < needed)
    Problem("the time limit of " + std::to_string(content.Time) + " s is less than the " + Metres(needed) +
            " s the road takes at " + Metres(CAREFUL_SPEED) + " m/s");
}

void PatternChecker::CheckDrop() {
  glm::vec3 start = road->ControlPointPosition(0);
  // Uses the default layers, so anything in them that lies between the drop height and the road is
  // hit first and fails the check too.
  if (!HitsRoad(start + glm::vec3(0.0f, GameplayManager::DROP_HEIGHT, 0.0f)))
    Problem("the drop ray at the road's start does not hit the road");
}

void PatternChecker::CheckLevelEnd() {
  std::vector<engine::Ref<TriggerUnit>> ends;
  for (auto& trigger : root.GetComponentsInChildren<TriggerUnit>())
    if (trigger->Type == TriggerType::LevelEnd) ends.push_back(trigger);
  // None and several are both wrong. The checks below need one definite end, so each failure here
  // returns instead of adding follow-up problems.
  if (ends.size() != 1) return Problem("there are " + std::to_string(ends.size()) + " level-end triggers, not one");
  engine::GameObject& end = ends.front()->GetGameObject();
  auto box = end.GetComponent<engine::BoxCollider>();
  if (!box || !box->IsTrigger()) return Problem("the level end has no trigger box");
  const double length = road->Length();
  RoadPlace place = RoadPlace::Nearest(*road, end.GetTransform().Position());
  // The farthest the trigger's centre may stand from the road's end, measured along the road.
  const double nearEnd = PatternBuilder::END_BEFORE + PatternBuilder::END_DEPTH;
  if (place.Along < length - nearEnd)
    return Problem("the level end stands " + Metres(static_cast<float>(length - place.Along)) +
                   " m before the road's end");
  // The road's middle and both its edges, a car's height above the road, lie inside the box.
  engine::SplineSample across = road->Evaluate(place.Along / length);
  glm::vec3 half = box->Size() * 0.5f;
  for (float lateral : {-halfWidth, 0.0f, halfWidth}) {
    glm::vec3 point = across.Position + across.Right * lateral + glm::vec3(0.0f, CAR_HEIGHT * 0.5f, 0.0f);
    // Comparing in the trigger's own space lets the end be turned to any heading. The three points
    // lie 0.8 m above the road, half of CAR_HEIGHT, and a point exactly on a face still counts as
    // inside.
    glm::vec3 local = end.GetTransform().InverseTransformPoint(point) - box->Center();
    if (std::abs(local.x) > half.x || std::abs(local.y) > half.y || std::abs(local.z) > half.z)
      return Problem("the level end does not lie across the road's end");
  }
}

void PatternChecker::CheckKey() {
  auto key = root.GetComponentInChildren<UnitKey>(true);
  if (!key) return Problem("the pattern has no key");
  // The value is a share of the road from 0 to 1 despite its name, since it goes straight into
  // EvaluatePosition. Starting exactly at the stop is also reported, and the check goes on, so a
  // key can get both problems.
  if (content.KeyStartPercent >= UnitKey::KEY_STOP_PERCENT)
    Problem("the key starts at " + Metres(content.KeyStartPercent) + " of the road, past where it stops");
  glm::vec3 start = road->EvaluatePosition(static_cast<double>(content.KeyStartPercent));
  // What hangs or stands over the road there is no matter for the key, which runs through.
  uint32_t ground = engine::Layers::DEFAULT_RAYCAST & ~(1u << LevelScene::ObstacleLayer());
  if (!HitsRoad(start + glm::vec3(0.0f, LOOK_DOWN, 0.0f), ground)) Problem("the key's start is not on the road");
}

void PatternChecker::CheckObstacles() {
  std::vector<engine::Ref<engine::GameObject>> animated;
  float longest = 0.0f;
  for (auto& unit : root.GetComponentsInChildren<ObstacleUnit>(true)) {
    engine::GameObject& obstacle = unit->GetGameObject();
    // The kind decides the check, and the first match wins: an obstacle with its own spline is
    // moving even if it is animated too. An animated unit without an animation never moves, so it
    // is checked as plain.
    if (obstacle.GetComponent<SplineObstacleUnit>()) {
      CheckMoving(obstacle);
    } else if (auto moving = obstacle.GetComponent<AnimatedObstacleUnit>(); moving && moving->Animation) {
      animated.emplace_back(obstacle);
      longest = std::max(longest, moving->Animation->Period);
    } else {
      CheckPlain(obstacle);
    }
  }
  // Every animated obstacle watched over its whole cycle, from its place on the road.
  std::vector<RoadPlace> places;
  std::vector<std::vector<Footprint>> cycles(animated.size());
  // Places are fixed before any frame runs. Each footprint is then measured from the same spot on
  // the road, even while the obstacle swings away from it.
  for (auto& obstacle : animated) places.push_back(RoadPlace::Nearest(*road, obstacle->GetTransform().Position()));
  // All animated obstacles are watched during the same frames, so the cost follows the longest
  // cycle, not the sum. A longest cycle of 2.03 s takes 41 samples; without animated obstacles
  // there are none.
  const int samples = static_cast<int>(std::ceil(longest / SAMPLE_SECONDS));
  for (int k = 0; k < samples; ++k) {
    // Sampled before the frame runs, so sample 0 is the pose the obstacles have now.
    for (size_t i = 0; i < animated.size(); ++i) cycles[i].push_back(places[i].Covering(Corners(*animated[i])));
    RunFrame();
  }
  for (size_t i = 0; i < animated.size(); ++i) {
    float period = animated[i]->GetComponent<AnimatedObstacleUnit>()->Animation->Period;
    auto cycle = cycles[i];
    // A shorter cycle is cut to its own length, because extra samples would repeat it and break
    // the ring in LongestClearRun: 1.2 s keeps 24 samples. The upper bound keeps resize from
    // adding footprints that were never measured.
    cycle.resize(static_cast<size_t>(std::clamp(static_cast<int>(std::round(period / SAMPLE_SECONDS)), 1, samples)));
    CheckAnimated(*animated[i], cycle, period);
  }
}

void PatternChecker::CheckPlain(engine::GameObject& obstacle) {
  Footprint covered = RoadPlace::Nearest(*road, obstacle.GetTransform().Position()).Covering(Corners(obstacle));
  // Distance from the road's middle to the nearer side of the obstacle. That alone misses one
  // spanning the whole road: from -5 to 6 on a road of half width 4 it gives 5, which looks like
  // beside the road, so `straddles` catches it.
  float inner = std::min(std::abs(covered.AcrossMin), std::abs(covered.AcrossMax));
  bool straddles = covered.AcrossMin < 0.0f && covered.AcrossMax > 0.0f;
  // Height plays no part here, so a plain obstacle hanging over the road is reported as well. What
  // passes has its near side between the road's edge and PLAIN_REACH beyond it.
  if (straddles || inner < halfWidth)
    Problem("plain obstacle " + Name(obstacle) + " stands on the road, where no driver can get past it");
  else if (inner > halfWidth + PLAIN_REACH)
    Problem("plain obstacle " + Name(obstacle) + " stands " + Metres(inner - halfWidth) +
            " m from the road's edge, too far to be in anyone's way");
}

// Its cycle takes it onto the road, or close beside it as a plain obstacle stands; on the
// road it leaves the middle open long enough for a car and trailer to pass.
void PatternChecker::CheckAnimated(engine::GameObject& obstacle, const std::vector<Footprint>& cycle, float period) {
  // Two widths are used: the road plus PLAIN_REACH to decide whether the obstacle matters at all,
  // then only the CORRIDOR in the middle to decide whether a car can pass.
  bool near = std::any_of(cycle.begin(), cycle.end(),
                          [this](const Footprint& f) { return Blocks(f, halfWidth + PLAIN_REACH); });
  if (!near) return Problem("animated obstacle " + Name(obstacle) + " never comes near the road");
  std::vector<bool> clear;
  for (const Footprint& f : cycle) clear.push_back(!Blocks(f, CORRIDOR));
  float gap = static_cast<float>(LongestClearRun(clear)) * SAMPLE_SECONDS;
  // Sixteen clear samples in a row make 0.8 s and pass; fifteen make 0.75 s and do not. A cycle
  // shorter than MIN_GAP can never show such a gap, so it has to be clear throughout.
  if (gap < std::min(MIN_GAP, period))
    Problem("animated obstacle " + Name(obstacle) + " leaves the middle of the road open for only " + Metres(gap) +
            " s of its " + Metres(period) + " s cycle");
}

void PatternChecker::CheckMoving(engine::GameObject& obstacle) {
  auto unit = obstacle.GetComponent<SplineObstacleUnit>();
  auto follower = unit->Follower;
  // Besides catching a missing path, the length test guarantees at least two steps in the walk
  // below, so the division by `metres` is never by zero.
  if (!follower || !follower->Spline() || follower->Spline()->ControlPointCount() < 2 ||
      follower->Spline()->Length() <= 1.0)
    return Problem("moving obstacle " + Name(obstacle) + " has no road of its own");
  if (follower->Speed() <= 0.0f) return Problem("moving obstacle " + Name(obstacle) + " does not move");
  const engine::TrackSpline& own = *follower->Spline();
  auto box = obstacle.GetComponent<engine::BoxCollider>();
  // Half the longer horizontal side, used whichever way the obstacle faces. Without a box only its
  // centre line counts.
  float half = box ? 0.5f * std::max(box->Size().x, box->Size().z) : 0.0f;
  const double length = road->Length();
  const int metres = static_cast<int>(std::ceil(own.Length()));
  bool meets = false, endsOnRoad = false;
  // Walks the obstacle's path in steps of at most about a metre, both ends included: 12.4 m gives
  // 13 steps and 14 points.
  for (int i = 0; i <= metres; ++i) {
    glm::vec3 point = own.EvaluatePosition(static_cast<double>(i) / metres);
    RoadPlace place = RoadPlace::Nearest(*road, point);
    // Only the sideways distance from the nearest place on the level's road counts. A point whose
    // nearest place is the very start or end of that road is treated as off it.
    float lateral = std::abs(glm::dot(point - place.Point, place.Right));
    bool onRoad = lateral < halfWidth + half && place.Along > 0.0 && place.Along < length;
    meets = meets || onRoad;
    // The last point is remembered separately, since crossing the road is wanted but stopping on
    // it is not. A path can therefore meet the road and still be reported.
    if (i == metres) endsOnRoad = onRoad;
  }
  if (!meets) Problem("moving obstacle " + Name(obstacle) + " never comes onto the road");
  if (endsOnRoad)
    Problem("moving obstacle " + Name(obstacle) + "'s road ends on the level's road, where it would stay");
}

bool PatternChecker::HitsRoad(glm::vec3 above, uint32_t layers) const {
  // The first thing hit decides: an object in `layers` above the road makes this false, and so
  // does hitting nothing within DROP_DISTANCE.
  engine::RaycastHit hit =
      engine::PhysicsWorld::Current().Raycast(above, {0.0f, -1.0f, 0.0f}, GameplayManager::DROP_DISTANCE, layers);
  return hit && hit.HitCollider && InRoad(hit.HitCollider->GetGameObject());
}

// Under the pattern's road object.
bool PatternChecker::InRoad(const engine::GameObject& object) const {
  // Climbs to the ancestor directly below the root and compares only that one's name, so a
  // collider nested at any depth in the road counts. The root itself and objects outside the
  // pattern give false.
  for (const engine::Transform* at = &object.GetTransform(); at; at = at->Parent())
    if (at->Parent() == &root.GetTransform()) return at->GetGameObject().Name() == ROAD;
  return false;
}

}  // namespace game
