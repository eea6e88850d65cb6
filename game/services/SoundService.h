// The game's sound. Parts of the game tell it of their events (Play); every frame it keeps
// the engine note and the tyres on the player's car, the music loop that suits the moment
// (the menu's until an attempt starts, then the drive's) and the progress's music and sound
// switches. Made with the start scene, it survives every load; without it, as in tests
// that build a scene alone, events make no sound. A sound device opens while the game starts
// and comes in a few frames later; its sounds are made then, off the frame.
#pragma once

#include <future>
#include <memory>

#include "engine/audio/VoiceId.h"
#include "engine/core/Event.h"
#include "game/core/Singletone.h"
#include "game/services/GameSound.h"
#include "game/services/GameSounds.h"

namespace game {

class SoundService : public Singletone<SoundService> {
 public:
  static constexpr float MUSIC_VOLUME = 0.8f;
  static constexpr float CROSSFADE_SECONDS = 1.5f;  // real time between two music loops

  // The effect of `sound`, now; nothing without a service or a place to play.
  static void Play(GameSound sound);

  // The engine note's playback rate (1 = GameSounds::ENGINE_HZ) at `speed` m/s and `throttle` 0..1.
  static float EnginePitch(float speed, float throttle);
  static float EngineVolume(float speed, float throttle);
  // How loud the tyres are braking at `speed` m/s; silent below a walking pace.
  static float TyreVolume(float speed);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The sounds of an output that came in after the start, once they are made.
  void FollowOutput();
  // The sounds, and the car's two loops started on them.
  void TakeSounds(std::unique_ptr<GameSounds> made);
  void FollowSwitches() const;
  void FollowMusic() const;
  void FollowCar() const;

  std::unique_ptr<GameSounds> sounds;  // none while the run has no sound output
  std::future<std::unique_ptr<GameSounds>> making;  // the sounds of a late output, being made
  engine::VoiceId engineNote, tyres;   // loops that run for the service's life, silent when idle
  engine::ListenerId tapListener = 0;
};

}  // namespace game
