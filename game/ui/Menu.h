// The main menu over the waiting car: a tap outside the interface or the play button starts
// the level, the garage button opens the garage, and a badge tells a purchase is possible.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singletone.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class UIGarage;

class Menu : public Singletone<Menu> {
 public:
  // What the badge reckons with: the catalogue's cars and trailers.
  static constexpr int CARS = 9;
  static constexpr int TRAILERS = 3;
  // Frames between the menu showing and the garage opening by itself.
  static constexpr int GARAGE_TUTORIAL_FRAMES = 3;

  engine::Ref<engine::Button> ButtonPlay;
  engine::Ref<engine::Button> ButtonGarage;
  engine::Ref<UIGarage> Garage;
  // The badge: a random unlock is possible and affordable.
  engine::Ref<engine::GameObject> ObjCanBuyCar;
  // Asks the next menu to open the garage; kept across scene loads.
  static inline bool NEED_GARAGE = false;

  void OnButtonPlayClick();
  void OnButtonGarageClick();
  // Whether the pointer, or else a touch that began this frame, is over an interface element.
  static bool IsPointerOverUIObject();
  // A locked car or trailer remains and its random unlock is affordable.
  static bool CanBuyCar();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::ListenerId playListener = 0;
  engine::ListenerId garageListener = 0;
};

}  // namespace game
