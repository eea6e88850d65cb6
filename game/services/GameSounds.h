// Every sound of the game, synthesised from the parameters in GameSounds.cpp when the game
// has somewhere to play them: the effects, the two loops the car drives (the engine note and
// the tyres) and the two music loops (GameMusic).
#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/services/GameSound.h"

namespace game {

class GameSounds {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  // The engine note's frequency at playback rate 1, in Hz; the loop holds whole periods of it.
  static constexpr float ENGINE_HZ = 50.0f;

  GameSounds();

  const Clip& Effect(GameSound sound) const { return effects.at(static_cast<size_t>(sound)); }
  const Clip& EngineNote() const { return engineNote; }
  const Clip& Tyres() const { return tyres; }
  const Clip& MenuMusic() const { return menuMusic; }
  const Clip& DriveMusic() const { return driveMusic; }

 private:
  std::array<Clip, GAME_SOUND_COUNT> effects;
  Clip engineNote, tyres, menuMusic, driveMusic;
};

}  // namespace game
