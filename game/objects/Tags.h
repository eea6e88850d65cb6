// The tags and layer names that level objects compare to decide whether a contact concerns
// them.
#pragma once

#include <string>

namespace game {

class Tags {
 public:
  // The player's car: its root object and its collider objects.
  static inline const std::string PLAYER = "Player";
  // The player's trailer and its collider objects.
  static inline const std::string PLAYER_TRAILER = "PlayerTrailer";
  // The shield placed behind the car after a continue.
  static inline const std::string PLAYER_SHIELD = "PlayerShield";
  // Given by no code; accepted by the generic trigger's default filter.
  static inline const std::string ENEMY = "Enemy";
  static inline const std::string MAIN_CAMERA = "MainCamera";
  static inline const std::string SHADOW_CAMERA = "ShadowCamera";
  // Layer of obstacle objects; the moving obstacles' look-ahead ray sees only this layer.
  static inline const std::string OBSTACLE_LAYER = "Obstacle";
};

}  // namespace game
