// One attempt at a level: pulls in the HUD scene, sets the car down at the road's start,
// waits for the first touch, counts the level timer down and reacts to a crash, a time-out,
// the level end and the key. A crash or a time-out freezes the game (time scale 0) until the
// result panel continues it, once each per attempt.
//
// A scene adds it before the cars, the catalogue and the obstacles: they register with it
// when they are enabled, and would otherwise meet a bare one made on demand.
#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/core/Singletone.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
class TrackSpline;
}  // namespace engine

namespace game {

class CarControllerPhysics;
class ObstacleUnit;
class PatternData;
class SplineObstacleUnit;
class UnitKey;

class GameplayManager : public Singletone<GameplayManager> {
 public:
  // Seconds a time extension adds to the level timer.
  static constexpr float TIMER_BOOST_SECONDS = 10.0f;
  // The drop onto the road: a ray from this far above the road point, this long, and the
  // car set down this far above what it hit.
  static constexpr float DROP_HEIGHT = 10.0f;
  static constexpr float DROP_DISTANCE = 50.0f;
  static constexpr float DROP_CLEARANCE = 1.0f;
  // Units behind the car where the shield goes after a continue.
  static constexpr float SHIELD_DISTANCE = 1.5f;

  // The scene's main camera, taken on creation.
  engine::Ref<engine::Camera> CameraMain;
  // The current pattern's road, set by the start routine.
  engine::Ref<engine::TrackSpline> Spline;
  // Tagged "PlayerShield"; placed behind the car after a continue. Scene data.
  engine::Ref<engine::GameObject> ObjPlayerShield;
  // The level's key. Scene data.
  engine::Ref<UnitKey> Key;
  // Moving obstacles add themselves when enabled; nothing reads the list.
  engine::List<engine::Ref<SplineObstacleUnit>> SplineObstacles;
  // Set by the car itself when it is enabled.
  engine::Ref<CarControllerPhysics> PlayerCar;
  // The attempt is running: the timer counts and the car drives.
  bool IsGameActive = false;
  // The first touch (or the menu's play action) has started the attempt.
  bool IsGameStarted = false;
  engine::Ref<PatternData> CurrentPattern;
  // Seconds of game time left; may end slightly below 0 at a time-out.
  float LevelTimer = 0.0f;
  // A key was picked up in this attempt and not yet lost.
  bool CollectedKeyOnLevel = false;
  // The end of the road was reached.
  bool IsFinish = false;

  // The car hit `obstacle`; ignored unless the attempt is running.
  void OnPlayerCarCollision(ObstacleUnit& obstacle);
  void OnPlayerCollectKey();
  // The car entered the level-end trigger.
  void OnLevelEndReached();
  // Continue after a crash: the obstacle goes, the car is put back on the road.
  void ContinueGame();
  // Continue after a time-out with TIMER_BOOST_SECONDS more.
  void ContinueGameTimer();
  // Puts a stuck car back on the road at the point nearest to it; the attempt runs on.
  void FixCar();
  // Rebuilds car and trailer after the garage changed the selection.
  void ResetupCar();

  // The car's rotation and the obstacle at the last crash.
  glm::quat CarDeathRotation() const { return carDeathRotation; }
  engine::Ref<ObstacleUnit> CarDeathObstacle() const { return carDeathObstacle; }
  bool UsedTimerBoost() const { return usedTimerBoost; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  engine::Routine StartLevel();
  void PlaceCarAtStart();
  void CheckTrailerOffset() const;
  void TimeOut();
  void StopGame();
  void LoseCollectedKey();
  void FreezeGame();
  // Casts down onto the road from above `point` and sets the car there; false on a miss.
  bool DropOntoRoad(glm::vec3 point);
  // Every recovery and the start: car and trailer out of play, the car dropped from above
  // `point` (turned to `rotation` when given), both back in play one frame later. After a
  // missed drop they stay out. Callers wait on the handle and then do their own ending.
  engine::RoutineHandle SetCarDown(glm::vec3 point, std::optional<glm::quat> rotation);
  // SetCarDown at the road point nearest to the car, turned as at the last crash or else
  // along the road there.
  engine::RoutineHandle SetCarDownNearRoad();
  engine::Routine PutCarBack(glm::vec3 point, std::optional<glm::quat> rotation);
  void SetCarInPlay(bool active);
  void ResumeDriving();
  engine::Routine PutCarOnGround();
  engine::Routine FixCarOnRoad();

  glm::quat carDeathRotation{0.0f, 0.0f, 0.0f, 0.0f};  // all zero until the first crash
  engine::Ref<ObstacleUnit> carDeathObstacle;
  bool usedTimerBoost = false;
  engine::ListenerId sceneLoadedListener = 0;
  engine::RoutineHandle startLevel;  // the latest start routine
  engine::RoutineHandle carSetDown;  // the latest SetCarDown
};

}  // namespace game
