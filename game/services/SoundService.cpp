#include "game/services/SoundService.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/Progress.h"
#include "game/level/GameplayManager.h"
#include "game/vehicle/CarControllerPhysics.h"

namespace game {

namespace {

constexpr float ENGINE_FADE_SECONDS = 0.15f;
constexpr float TYRE_FADE_SECONDS = 0.06f;
constexpr float BRAKE_SQUEAL_SPEED = 3.0f;  // m/s; slower braking is silent

engine::AudioSystem& Audio() { return engine::AudioSystem::Current(); }

}  // namespace

void SoundService::Play(GameSound sound) {
  if (!HasInstance()) return;
  auto service = Instance();
  if (service->sounds) Audio().Play(service->sounds->Effect(sound), {});
}

float SoundService::EnginePitch(float speed, float throttle) {
  return std::min(1.0f + 0.085f * std::abs(speed) + 0.2f * throttle, 4.0f);
}

float SoundService::EngineVolume(float speed, float throttle) {
  return std::min(0.3f + 0.3f * throttle + 0.01f * std::abs(speed), 0.7f);
}

float SoundService::TyreVolume(float speed) {
  return std::clamp((std::abs(speed) - BRAKE_SQUEAL_SPEED) / 10.0f, 0.0f, 0.7f);
}

void SoundService::Awake() {
  Singletone::Awake();
  engine::DontDestroyOnLoad(GetGameObject());
  auto& audio = Audio();
  // Silent until the stored switches are read, and nothing to make when nothing listens.
  audio.SetBusMuted(engine::AudioBus::Music, true);
  audio.SetBusMuted(engine::AudioBus::Effects, true);
  // A run that starts with its output (a file, whose samples are frame-exact) has its sounds
  // from the first frame.
  if (audio.HasOutput()) TakeSounds(std::make_unique<GameSounds>());
}

void SoundService::FollowOutput() {
  if (sounds || !Audio().HasOutput()) return;
  // A device comes in a few frames after the start: its sounds, a tenth of a second of
  // synthesis, are made on a thread of their own rather than in one frame.
  if (!making.valid()) making = std::async(std::launch::async, [] { return std::make_unique<GameSounds>(); });
  if (making.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeSounds(making.get());
}

void SoundService::TakeSounds(std::unique_ptr<GameSounds> made) {
  auto& audio = Audio();
  sounds = std::move(made);
  engineNote = audio.Play(sounds->EngineNote(), {.Volume = 0.0f, .Loop = true});
  tyres = audio.Play(sounds->Tyres(), {.Volume = 0.0f, .Loop = true});
}

void SoundService::OnEnable() {
  tapListener = engine::Button::AnyClicked().Add([] { Play(GameSound::Tap); });
}

void SoundService::OnDisable() { engine::Button::AnyClicked().Remove(tapListener); }

void SoundService::Update() {
  FollowOutput();
  if (!sounds || !Progress::HasInstance()) return;
  FollowSwitches();
  FollowMusic();
  FollowCar();
}

void SoundService::FollowSwitches() const {
  const auto& game = Progress::game();
  Audio().SetBusMuted(engine::AudioBus::Music, !game.IsMusic);
  Audio().SetBusMuted(engine::AudioBus::Effects, !game.IsSound);
}

void SoundService::FollowMusic() const {
  bool driving = GameplayManager::HasInstance() && GameplayManager::Instance()->IsGameStarted;
  Audio().PlayMusic(driving ? sounds->DriveMusic() : sounds->MenuMusic(), MUSIC_VOLUME, CROSSFADE_SECONDS);
}

void SoundService::FollowCar() const {
  float speed = 0.0f, throttle = 0.0f, engineVolume = 0.0f, tyreVolume = 0.0f;
  if (GameplayManager::HasInstance()) {
    auto level = GameplayManager::Instance();
    auto car = level->PlayerCar;
    if (car && car->VehiclePhysics && car->GetGameObject().ActiveInHierarchy()) {
      const engine::VehicleController& vehicle = *car->VehiclePhysics;
      speed = vehicle.ForwardSpeed();
      throttle = vehicle.AppliedThrottle;
      // The car idles under the menu and runs through the attempt; a stopped attempt is quiet.
      if (level->IsGameActive || !level->IsGameStarted) engineVolume = EngineVolume(speed, throttle);
      if (level->IsGameActive && vehicle.AppliedBrake > 0.0f) tyreVolume = TyreVolume(speed);
    }
  }
  auto& audio = Audio();
  audio.SetPitch(engineNote, EnginePitch(speed, throttle));
  audio.SetVolume(engineNote, engineVolume, ENGINE_FADE_SECONDS);
  audio.SetVolume(tyres, tyreVolume, TYRE_FADE_SECONDS);
}

}  // namespace game
