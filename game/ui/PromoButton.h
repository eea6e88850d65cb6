// The cross-promotion button: shows the banner of one of the publisher's other apps, drawn
// by weight each time it is enabled, and opens that app's store page when pressed.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "game/ui/App.h"
#include "game/ui/AppRarity.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class PromoButton : public engine::Behaviour {
 public:
  // The app shown when a draw finds none.
  static constexpr game::App FALLBACK_APP = game::App::Ostrel;
  static constexpr const char* EVENT_NAME = "Promo";

  engine::Ref<engine::Button> Button;
  // One banner per app.
  engine::Ref<engine::GameObject> Tarquin;
  engine::Ref<engine::GameObject> Velmora;
  engine::Ref<engine::GameObject> Ostrel;
  engine::Ref<engine::GameObject> Pimbly;
  engine::Ref<engine::GameObject> Zandor;

  // Shows or hides the widget; a new app is drawn and its banner shown either way.
  void UpdateImage(bool show);
  // An app drawn from `apps` by weight.
  static game::App GetApp(const engine::List<AppRarity>& apps);
  // The app whose running sum of weights first exceeds `roll`, in list order; the fallback
  // when none does (`roll` at the total, or no entry).
  static game::App AppAt(const engine::List<AppRarity>& apps, float roll);
  // Only `app`'s banner is shown; none for a value outside the enumeration.
  void ShowGame(game::App app);
  // Opens the shown app's store page and records the promotion event.
  void OnButtonClick();

  // The app's name, as the links file and the event parameter spell it; empty for a value
  // outside the enumeration.
  static std::string Name(game::App app);
  game::App CurrentApp() const { return app; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::GameObject> Banner(game::App app) const;

  game::App app = game::App::Ostrel;
  engine::List<engine::Ref<engine::GameObject>> allGame;
  engine::List<AppRarity> appRarities;
  engine::ListenerId clickListener = 0;
};

}  // namespace game
