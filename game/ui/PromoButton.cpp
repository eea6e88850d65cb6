/*
 * Draws one app by weight and shows its banner. OnEnable fills the banner and weight lists and
 * then calls UpdateImage, which keeps the drawn app in `app`; a later press reads that same field,
 * so the page opened matches the banner shown. OnDisable takes the click listener off again.
 */
#include "game/ui/PromoButton.h"

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/services/Analytics.h"
#include "game/ui/LinkSettings.h"

namespace game {

namespace {

// The draw table: two of the five apps, evenly.
constexpr int SHOWN_WEIGHT = 50;

}  // namespace

void PromoButton::UpdateImage(bool show) {
  GetGameObject().SetActive(show);
  // The weights are filled in by OnEnable; with the list still empty the draw gives the fallback
  // app.
  app = GetApp(appRarities);
  ShowGame(app);
}

game::App PromoButton::GetApp(const engine::List<AppRarity>& apps) {
  // The roll spans the sum of the weights, so they need not add up to 100.
  float total = 0.0f;
  for (const AppRarity& entry : apps) total += static_cast<float>(entry.DropChance);
  return AppAt(apps, engine::Random::Range(0.0f, total));
}

// With two weights of 50, a roll of 49.9 takes the first entry and a roll of exactly 50 the
// second, since 50 > 50 fails. A roll of 100 passes both and ends at the fallback.
game::App PromoButton::AppAt(const engine::List<AppRarity>& apps, float roll) {
  float sum = 0.0f;
  for (const AppRarity& entry : apps) {
    sum += static_cast<float>(entry.DropChance);
    if (sum > roll) return entry.App;
  }
  return FALLBACK_APP;
}

void PromoButton::ShowGame(game::App shown) {
  // All banners go off first, so the one drawn before does not stay beside the new one.
  for (auto& banner : allGame) banner->SetActive(false);
  if (auto banner = Banner(shown)) banner->SetActive(true);
}

void PromoButton::OnButtonClick() {
  std::string name = Name(app);
  if (name.empty()) return;
  engine::Application::OpenURL(LinkSettings::Get().PromoPage(name));
  Analytics::LogEvent(EVENT_NAME, name + "_ANDROID", "");
}

std::string PromoButton::Name(game::App value) {
  switch (value) {
    case game::App::Velmora:
      return "Velmora";
    case game::App::Tarquin:
      return "Tarquin";
    case game::App::Ostrel:
      return "Ostrel";
    case game::App::Pimbly:
      return "Pimbly";
    case game::App::Zandor:
      return "Zandor";
  }
  return "";
}

engine::Ref<engine::GameObject> PromoButton::Banner(game::App value) const {
  switch (value) {
    case game::App::Velmora:
      return Velmora;
    case game::App::Tarquin:
      return Tarquin;
    case game::App::Ostrel:
      return Ostrel;
    case game::App::Pimbly:
      return Pimbly;
    case game::App::Zandor:
      return Zandor;
  }
  return {};
}

void PromoButton::OnEnable() {
  clickListener = Button->OnClick().Add([this] { OnButtonClick(); });
  // OnEnable can run more than once on the same object; without clearing, both lists would gain
  // duplicates each time.
  allGame.Clear();
  for (auto* banner : {&Tarquin, &Velmora, &Ostrel, &Pimbly, &Zandor}) allGame.Add(*banner);
  appRarities.Clear();
  appRarities.Add({game::App::Ostrel, SHOWN_WEIGHT});
  appRarities.Add({game::App::Zandor, SHOWN_WEIGHT});
  // Comes after both lists are filled, as the draw reads the weights and ShowGame walks the
  // banners.
  UpdateImage(true);
}

void PromoButton::OnDisable() {
  if (Button) Button->OnClick().Remove(clickListener);
}

}  // namespace game
