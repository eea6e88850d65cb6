// The garage panel of the main menu: a page of cars and a page of trailers, each a row of
// item buttons and a showcase of the selected item. Every selection rebuilds the player's
// car behind the menu at once. The only purchase is a random unlock of a locked item of the
// current page, paid up front and granted after a highlight runs over the locked items.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class UIGarageCarItem;

class UIGarage : public engine::Behaviour {
 public:
  static constexpr int PAGE_CARS = 0;
  static constexpr int PAGE_TRAILERS = 1;
  // Coins per item of the page's kind already owned.
  static constexpr int UNLOCK_PRICE_STEP = 1000;
  static constexpr int FREE_COINS = 200;
  // Highlight steps before the winner, and their length in seconds of game time: the first
  // lasts the longest, each next one a step shorter down to the shortest.
  static constexpr int HIGHLIGHT_STEPS = 15;
  static constexpr float HIGHLIGHT_FIRST = 0.15f;
  static constexpr float HIGHLIGHT_SHORTEST = 0.1f;
  static constexpr float HIGHLIGHT_LONGEST = 1.0f;
  static constexpr float HIGHLIGHT_QUICKENING = 0.005f;

  // Showcase objects, index = car index; only the selected one is shown.
  engine::List<engine::Ref<engine::GameObject>> CarsPodium;
  engine::List<engine::Ref<UIGarageCarItem>> Cars;
  int32_t CurrentCarSelected = 0;
  engine::Ref<engine::GameObject> ObjPageCars;
  engine::List<engine::Ref<engine::GameObject>> TrailersPodium;
  engine::List<engine::Ref<UIGarageCarItem>> Trailers;
  int32_t CurrentTrailerSelected = 0;
  engine::Ref<engine::GameObject> ObjPageTrailers;
  engine::Ref<engine::Text> TextPrice;
  engine::Ref<engine::Button> ButtonUnlockRandom;
  engine::Ref<engine::Button> ButtonFreeCoins;
  engine::Ref<engine::Button> ButtonClose;
  engine::Ref<engine::Button> ButtonNextPage;
  engine::Ref<engine::Button> ButtonPrevPage;
  int32_t CurrentPage = PAGE_CARS;

  void SetPage(int page);
  void OnButtonNextPageClick() { SetPage(PAGE_TRAILERS); }
  void OnButtonPrevPageClick() { SetPage(PAGE_CARS); }
  void SetupCars();
  void SetupTrailers();
  void SelectCar(int index);
  void SelectTrailer(int index);
  // An owned item was pressed: it becomes the current car or trailer of the page shown.
  void OnCarClick(UIGarageCarItem& car);
  void OnButtonUnlockRandomClick();
  void OnButtonFreeCoinsClick();
  void OnButtonCloseClick();
  engine::Routine UnlockRandomCarCoroutine() { return UnlockRandomCoroutine(true); }
  engine::Routine UnlockRandomTrailerCoroutine() { return UnlockRandomCoroutine(false); }

  // The random unlock's price on the page shown.
  int64_t Price() const;
  // The random unlock's price on a page whose kind has the owned flags `owned`.
  static int64_t UnlockPrice(const engine::List<bool>& owned);
  // True while the unlock animation runs.
  bool IsAnim() const { return isanim; }
  // The indices to highlight, in order: shuffled copies of `locked` one after another, no
  // index twice in a row, until at least HIGHLIGHT_STEPS, then the winner.
  static engine::List<int> HighlightSequence(const engine::List<int>& locked, int winner);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // A paid unlock whose item is not granted yet.
  struct PendingUnlock {
    bool Car;
    int Winner;
  };

  engine::Routine UnlockRandomCoroutine(bool car);
  // Grants the paid item and selects it on its own page, whatever page is shown now.
  void FinishUnlock();
  // The same for an unlock still running, which stops.
  void FinishRunningUnlock();
  void SetupItems(bool car);
  engine::List<engine::Ref<UIGarageCarItem>>& Items(bool car) { return car ? Cars : Trailers; }
  engine::List<int> LockedItems(bool car) const;
  void SetCargoShown(bool shown);

  bool isanim = false;
  std::optional<PendingUnlock> pending;
  engine::RoutineHandle unlockRoutine;
  engine::ListenerId unlockListener = 0;
  engine::ListenerId freeCoinsListener = 0;
  engine::ListenerId closeListener = 0;
  engine::ListenerId prevPageListener = 0;
  engine::ListenerId nextPageListener = 0;
};

}  // namespace game
