// The level run: start, timer, crash, time-out, level end, continues and car recovery.
#include "game/level/GameplayManager.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/core/DeveloperKeys.h"
#include "game/core/Progress.h"
#include "game/core/StaticUtilities.h"
#include "game/level/GameManager.h"
#include "game/level/GameProgressionManager.h"
#include "game/level/PatternData.h"
#include "game/objects/ObstacleUnit.h"
#include "game/objects/Tags.h"
#include "game/objects/UnitKey.h"
#include "game/services/Leaderboard.h"
#include "game/services/SoundService.h"
#include "game/ui/HUD.h"
#include "game/vehicle/CameraController.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/CarsManager.h"
#include "game/vehicle/CargoUnit.h"
#include "game/vehicle/Trailer.h"

namespace game {

namespace {

// Runs one attempt at a level, with IsGameStarted and IsGameActive as its state. Awake requests
// the HUD scene, Start launches the StartLevel routine that gives the car its road and trailer and
// sets the timer, and Update counts down once a touch has set both flags. A crash, a time-out or
// the road's end clears IsGameActive; the first two also freeze time until a continue method sets
// it running again. Every set-down of the car goes through SetCarDown, whose routine takes car and
// trailer out, drops the car by raycast and brings both back a frame later.
constexpr const char* HUD_SCENE = "HUD";

engine::Ref<engine::Camera> FindMainCamera() {
  // By tag rather than through the cameras' registration, which waits for their enable step.
  for (auto& camera : engine::FindObjectsOfType<engine::Camera>())
    if (camera->CompareTag(Tags::MAIN_CAMERA)) return camera;
  return {};
}

// Counts the slots holding a unit whose own active flag is on: five slots with one empty and one
// switched off give 3.
int ArrivedCargo(const engine::List<engine::Ref<CargoUnit>>& cargo) {
  int count = 0;
  for (auto& unit : cargo)
    if (unit && unit->GetGameObject().ActiveSelf()) ++count;
  return count;
}

}  // namespace

// StopGame clears IsGameActive, so a second hit right after this one is ignored and cannot replace
// the stored obstacle, which ContinueGame removes, or the rotation, which SetCarDownNearRoad
// restores.
void GameplayManager::OnPlayerCarCollision(ObstacleUnit& obstacle) {
  if (!IsGameActive) return;
  carDeathObstacle = engine::Ref<ObstacleUnit>(obstacle);
  carDeathRotation = PlayerCar->GetTransform().Rotation();
  StopGame();
}

// The key is credited to the progress at once, and the flag records that LoseCollectedKey must
// take it back if the attempt fails.
void GameplayManager::OnPlayerCollectKey() {
  CollectedKeyOnLevel = true;
  auto& game = Progress::game();
  game.Keys = StaticUtilities::SaturatingAdd(game.Keys, 1);
  SoundService::Play(GameSound::KeyCaught);
}

void GameplayManager::OnLevelEndReached() {
  const auto& cargo = PlayerCar->Trailer->Cargo;
  int cargoCount = ArrivedCargo(cargo);
  int cargoValue = cargoCount > 0 ? cargo[0]->RewardCoins : 0;
  IsFinish = true;
  IsGameActive = false;
  auto& game = Progress::game();
  // The level must be raised before SetNextLevel below, which derives the pattern index from it.
  game.CurrentLevel = StaticUtilities::SaturatingAdd(game.CurrentLevel, 1);
  HUD::Instance()->OnLevelComplete(cargoCount, cargoValue);
  GameProgressionManager::Instance()->SetNextLevel();
  PlayerCar->DisableMovement();
  CameraController::Instance()->Stop();
  engine::Log::Info("Level End");
  SoundService::Play(GameSound::LevelComplete);
  Leaderboard::Instance()->SaveUserScore();
}

// Valid only after a crash, which stores the obstacle switched off here.
void GameplayManager::ContinueGame() {
  carDeathObstacle->GetGameObject().SetActive(false);
  engine::Time::SetTimeScale(1.0f);
  StartRoutine(PutCarOnGround());
  IsGameActive = true;
  IsGameStarted = true;
}

void GameplayManager::ContinueGameTimer() {
  usedTimerBoost = true;
  engine::Time::SetTimeScale(1.0f);
  // The timer may have run slightly past zero, and the overshoot is kept: -0.02 becomes 9.98.
  LevelTimer += TIMER_BOOST_SECONDS;
  PlayerCar->EnableMovement();
  CameraController::Instance()->Continue();
  IsGameActive = true;
  IsGameStarted = true;
}

void GameplayManager::FixCar() { StartRoutine(FixCarOnRoad()); }

void GameplayManager::ResetupCar() {
  PlayerCar->GetGameObject().SetActive(false);
  PlayerCar->Trailer->GetGameObject().SetActive(false);
  // A start or a set-down still waiting for its frame would put back the car just put away.
  StopRoutine(startLevel);
  StopRoutine(carSetDown);
  // StartLevel waits a frame before it looks for the trailer, so the two Setup calls below have
  // run by then.
  startLevel = StartRoutine(StartLevel());
  CarsManager::Instance()->Setup();
  CameraController::Instance()->Setup();
}

void GameplayManager::Awake() {
  Singletone<GameplayManager>::Awake();
  CameraMain = FindMainCamera();
  // Listening starts before the HUD load is requested, so its completion cannot be missed.
  sceneLoadedListener = engine::SceneManager::SceneLoaded().Add(
      [self = engine::Ref<GameplayManager>(this)](engine::Scene& scene, engine::LoadSceneMode mode) {
        self->OnSceneLoaded(scene, mode);
      });
  engine::SceneManager::LoadScene(HUD_SCENE, engine::LoadSceneMode::Additive);
  IsGameActive = false;
  IsGameStarted = false;
  // The key runs on even levels only.
  Key->GetGameObject().SetActive(Progress::game().CurrentLevel % 2 == 0);
}

void GameplayManager::OnEnable() {
  engine::Log::Info("enable");
  // FreezeGame may have left the global time scale at 0, and a reloaded scene would then start
  // frozen.
  engine::Time::SetTimeScale(1.0f);
  CollectedKeyOnLevel = false;
}

void GameplayManager::Start() { startLevel = StartRoutine(StartLevel()); }

void GameplayManager::Update() {
  // While the menu shows, a click does not start the attempt and the timer stands still.
  if (HUD::Instance()->RootMenu->ActiveSelf()) return;
  if (!IsGameStarted && engine::Input::GetMouseButtonDown(0)) {
    IsGameActive = true;
    IsGameStarted = true;
  }
  // The car has no road until StartLevel hands it over and sets the time. Before that LevelTimer
  // is still 0, and counting would end the attempt at once.
  if (!PlayerCar || !PlayerCar->Spline || !IsGameActive) return;
  LevelTimer -= engine::Time::DeltaTime();
  if (LevelTimer <= 0.0f) {
    TimeOut();
    return;
  }
  engine::SplineSample nearest = PlayerCar->Spline->Project(PlayerCar->GetTransform().Position(), 0.0, 1.0);
  HUD::Instance()->SetLevelProgress(static_cast<float>(nearest.Percent));
}

void GameplayManager::LateUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) GameManager::RestartLevel();
  if (DeveloperKeys::WentDown(engine::KeyCode::T))
    SetCarDown(Spline->ControlPointPosition(Spline->ControlPointCount() - 1), std::nullopt);
}

void GameplayManager::OnDisable() {
  engine::Log::Info("disable");
  engine::SceneManager::SceneLoaded().Remove(sceneLoadedListener);
}

void GameplayManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
  if (scene.Name() == HUD_SCENE) HUD::Instance()->SetupCamera(*CameraMain, engine::SceneManager::GetActiveScene());
}

engine::Routine GameplayManager::StartLevel() {
  co_await engine::WaitFrame{};
  CurrentPattern = GameProgressionManager::HasInstance() ? GameProgressionManager::Instance()->CurrentPatternData()
                                                         : engine::FindObjectOfType<PatternData>();
  Spline = CurrentPattern->Spline;
  LevelTimer = static_cast<float>(GameProgressionManager::Instance()->LevelTime());
  Key->Follower->SetSpline(Spline);
  PlayerCar->Spline = Spline;
  engine::Ref<Trailer> trailer = engine::FindObjectOfType<Trailer>();
  engine::Log::Info("TRAILER => " + trailer->Name() + " (" + engine::TypeName<Trailer>() + ")");
  // Must be set before SetCarDown, which moves the trailer in and out of play through this
  // reference.
  PlayerCar->Trailer = trailer;
  PlaceCarAtStart();
  CheckTrailerOffset();
  // No rotation is passed, so the one PlaceCarAtStart set survives; the drop replaces only the
  // position.
  co_await SetCarDown(Spline->ControlPointPosition(0), std::nullopt);
  engine::GameObject& camera = CameraController::Instance()->GetGameObject();
  camera.SetActive(false);
  camera.SetActive(true);
}

void GameplayManager::PlaceCarAtStart() {
  auto cars = CarsManager::Instance();
  int car = cars->SelectedCar();
  PlayerCar->GetTransform().SetPositionAndRotation(cars->StartPositionsCars[car], cars->StartRotationsCars[car]);
}

// Trailers 0 to 2 select Offsets_1 to Offsets_3. With four entries in the chosen list, car 3
// passes and car 4 raises IndexError, so the start routine does not reach its set-down.
void GameplayManager::CheckTrailerOffset() const {
  // The offset itself is not applied; the current trailer's list must hold one for the car.
  auto cars = CarsManager::Instance();
  int trailer = cars->SelectedTrailer();
  const engine::List<glm::vec3>* offsets[] = {&cars->Offsets_1, &cars->Offsets_2, &cars->Offsets_3};
  if (trailer < 0 || trailer > 2)
    throw engine::IndexError("trailer " + std::to_string(trailer) + " has no offset list");
  int car = cars->SelectedCar();
  if (car >= offsets[trailer]->Count())
    throw engine::IndexError("trailer " + std::to_string(trailer) + " has no offset for car " + std::to_string(car));
}

void GameplayManager::TimeOut() {
  if (!IsGameActive) return;
  LoseCollectedKey();
  IsGameActive = false;
  PlayerCar->DisableMovement();
  if (usedTimerBoost)
    HUD::Instance()->ShowPanelLevelFailed(true);
  else
    HUD::Instance()->ShowPanelTimeOut();
  SoundService::Play(GameSound::LevelFailed);
  FreezeGame();
}

void GameplayManager::StopGame() {
  engine::Log::Info("Level Death");
  SoundService::Play(GameSound::Crash);
  SoundService::Play(GameSound::LevelFailed);
  LoseCollectedKey();
  IsGameActive = false;
  PlayerCar->DisableMovement();
  HUD::Instance()->ShowPanelLevelFailed(false);
  FreezeGame();
}

// Clearing the flag makes the loss happen once per pickup: 3 keys become 4 when it is collected
// and 3 again here, and another failure after a continue takes nothing more.
void GameplayManager::LoseCollectedKey() {
  if (!CollectedKeyOnLevel) return;
  CollectedKeyOnLevel = false;
  auto& game = Progress::game();
  game.Keys = StaticUtilities::SaturatingAdd(game.Keys, -1);
}

void GameplayManager::FreezeGame() {
  CameraController::Instance()->Stop();
  engine::Time::SetTimeScale(0.0f);
}

// For a road point at height 2 the ray starts at 12 and reaches down to -38; a hit at height 2
// sets the car at 3. A miss leaves the car where it was.
bool GameplayManager::DropOntoRoad(glm::vec3 point) {
  glm::vec3 origin = point + glm::vec3(0.0f, DROP_HEIGHT, 0.0f);
  engine::RaycastHit hit = engine::PhysicsWorld::Current().Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), DROP_DISTANCE);
  if (hit) PlayerCar->GetTransform().SetPosition(hit.Point + glm::vec3(0.0f, DROP_CLEARANCE, 0.0f));
  return hit.Hit;
}

engine::RoutineHandle GameplayManager::SetCarDown(glm::vec3 point, std::optional<glm::quat> rotation) {
  carSetDown = StartRoutine(PutCarBack(point, rotation));
  return carSetDown;
}

engine::RoutineHandle GameplayManager::SetCarDownNearRoad() {
  engine::SplineSample nearest = PlayerCar->Spline->Project(PlayerCar->GetTransform().Position(), 0.0, 1.0);
  // Before any crash the stored rotation is all zero, which is no rotation at all.
  bool crashed = carDeathRotation != glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
  return SetCarDown(nearest.Position, crashed ? carDeathRotation : nearest.Rotation());
}

engine::Routine GameplayManager::PutCarBack(glm::vec3 point, std::optional<glm::quat> rotation) {
  // Both leave play before the ray is cast, so that it meets the road and not the car.
  SetCarInPlay(false);
  if (!DropOntoRoad(point)) co_return;
  if (rotation) PlayerCar->GetTransform().SetRotation(*rotation);
  co_await engine::WaitFrame{};
  SetCarInPlay(true);
}

void GameplayManager::SetCarInPlay(bool active) {
  // The trailer goes with the car: left active it would hang on a body that left the world
  // and block the drop's ray, and set down elsewhere the hinge would yank it across.
  PlayerCar->GetGameObject().SetActive(active);
  engine::Ref<Trailer> trailer = PlayerCar->Trailer;
  if (!trailer) return;
  trailer->GetGameObject().SetActive(active);
  // The hitch moves with the car, which PutCarBack has already set down, so the trailer is placed
  // last.
  if (active) trailer->PlaceAtHitch();
}

// Undoes the halts a crash puts on car and camera; the time scale is left to the callers.
void GameplayManager::ResumeDriving() {
  PlayerCar->EnableMovement();
  CameraController::Instance()->Continue();
}

// The wait comes first because the shield is placed from the car's final position. A car at (0, 1,
// 20) facing +z puts it at (0, 1, 18.5).
engine::Routine GameplayManager::PutCarOnGround() {
  co_await SetCarDownNearRoad();
  ResumeDriving();
  engine::Transform& car = PlayerCar->GetTransform();
  ObjPlayerShield->SetActive(true);
  ObjPlayerShield->GetTransform().SetPosition(car.Position() - car.Forward() * SHIELD_DISTANCE);
}

// The same recovery as after a crash but without the shield; flags and timer stay untouched, so
// time keeps counting.
engine::Routine GameplayManager::FixCarOnRoad() {
  co_await SetCarDownNearRoad();
  ResumeDriving();
}

}  // namespace game
