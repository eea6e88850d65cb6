#include "game/ui/UIGarage.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Progress.h"
#include "game/core/StaticUtilities.h"
#include "game/level/GameplayManager.h"
#include "game/services/SoundService.h"
#include "game/ui/UIGarageCarItem.h"
#include "game/vehicle/CarControllerPhysics.h"
#include "game/vehicle/CargoUnit.h"
#include "game/vehicle/CarsManager.h"
#include "game/vehicle/Trailer.h"

namespace game {

namespace {

// A stored list shorter than the page grows to hold the new item.
void Own(engine::List<bool>& owned, int index) {
  if (owned.Count() <= index) owned.Items().resize(static_cast<size_t>(index) + 1, false);
  owned[index] = true;
}

void ShowOnly(engine::List<engine::Ref<engine::GameObject>>& podium, int index) {
  for (auto& object : podium) object->SetActive(false);
  podium[index]->SetActive(true);
}

void SelectOnly(engine::List<engine::Ref<UIGarageCarItem>>& items, int index) {
  for (auto& item : items) item->Deselect();
  items[index]->Select();
}

}  // namespace

void UIGarage::SetPage(int page) {
  // Turning the page while an unlock runs grants it at once on the page it was bought on.
  FinishRunningUnlock();
  CurrentPage = page;
  ObjPageCars->SetActive(page == PAGE_CARS);
  ObjPageTrailers->SetActive(page == PAGE_TRAILERS);
  if (page != PAGE_CARS) {
    SetupTrailers();
    SelectTrailer(CurrentTrailerSelected);
  } else {
    SetupCars();
    SelectCar(CurrentCarSelected);
  }
}

void UIGarage::SetupCars() { SetupItems(true); }

void UIGarage::SetupTrailers() { SetupItems(false); }

void UIGarage::SetupItems(bool car) {
  auto& items = Items(car);
  for (int i = 0; i < items.Count(); ++i) items[i]->Setup(i, car);
  bool anyLocked = !LockedItems(car).Empty();
  ButtonUnlockRandom->GetGameObject().SetActive(anyLocked);
  ButtonFreeCoins->GetGameObject().SetActive(anyLocked);
}

void UIGarage::SelectCar(int index) {
  Progress::game().CurrentCar = index;
  CurrentCarSelected = index;
  ShowOnly(CarsPodium, index);
  SelectOnly(Cars, index);
  GameplayManager::Instance()->ResetupCar();
}

void UIGarage::SelectTrailer(int index) {
  Progress::game().CurrentTrailer = index;
  CurrentTrailerSelected = index;
  ShowOnly(TrailersPodium, index);
  SelectOnly(Trailers, index);
  for (auto& unit : CarsManager::Instance()->Trailers[index]->Cargo)
    if (unit) unit->GetGameObject().SetActive(false);
  GameplayManager::Instance()->ResetupCar();
}

void UIGarage::OnCarClick(UIGarageCarItem& car) {
  engine::Log::Info("On Car Click " + std::to_string(CurrentPage) + " = " + std::to_string(car.CarIndex));
  if (CurrentPage != PAGE_CARS)
    SelectTrailer(car.CarIndex);
  else
    SelectCar(car.CarIndex);
}

int64_t UIGarage::Price() const {
  auto& game = Progress::game();
  if (CurrentPage == PAGE_CARS) return UnlockPrice(game.Cars);
  if (CurrentPage == PAGE_TRAILERS) return UnlockPrice(game.Trailers);
  return UNLOCK_PRICE_STEP;
}

int64_t UIGarage::UnlockPrice(const engine::List<bool>& owned) {
  return UNLOCK_PRICE_STEP * static_cast<int64_t>(std::count(owned.begin(), owned.end(), true));
}

void UIGarage::OnButtonUnlockRandomClick() {
  if (isanim) return;
  int64_t price = Price();
  auto& game = Progress::game();
  if (game.Coins < price) return;
  bool car = CurrentPage == PAGE_CARS;
  // Nothing left to win on this page: nothing is paid either.
  if (LockedItems(car).Empty()) return;
  game.Coins -= static_cast<int32_t>(price);
  unlockRoutine = StartRoutine(car ? UnlockRandomCarCoroutine() : UnlockRandomTrailerCoroutine());
}

void UIGarage::OnButtonFreeCoinsClick() {
  auto& game = Progress::game();
  game.Coins = StaticUtilities::SaturatingAdd(game.Coins, FREE_COINS);
}

void UIGarage::OnButtonCloseClick() { GetGameObject().SetActive(false); }

engine::List<int> UIGarage::HighlightSequence(const engine::List<int>& locked, int winner) {
  engine::List<int> sequence;
  // One item cannot alternate with anything; it is won without a highlight.
  if (locked.Count() < 2) {
    sequence.Add(winner);
    return sequence;
  }
  while (sequence.Count() < HIGHLIGHT_STEPS) {
    engine::List<int> copy = StaticUtilities::Shuffle(locked);
    if (!sequence.Empty() && sequence[sequence.Count() - 1] == copy[0]) copy.RemoveAt(0);
    for (int index : copy) sequence.Add(index);
  }
  sequence.Add(winner);
  return sequence;
}

engine::Routine UIGarage::UnlockRandomCoroutine(bool car) {
  isanim = true;
  engine::List<int> locked = LockedItems(car);
  int winner = locked[engine::Random::Range(0, locked.Count())];
  pending = PendingUnlock{car, winner};
  if (locked.Count() >= 2) {
    engine::List<int> sequence = HighlightSequence(locked, winner);
    float delay = HIGHLIGHT_FIRST;
    for (int index : sequence) {
      engine::Ref<UIGarageCarItem> item = Items(car)[index];
      item->Select();
      SoundService::Play(GameSound::RouletteTick);
      co_await engine::WaitSeconds{delay};
      item->Deselect();
      delay = std::clamp(delay - HIGHLIGHT_QUICKENING, HIGHLIGHT_SHORTEST, HIGHLIGHT_LONGEST);
    }
  }
  FinishUnlock();
}

// A page change finishes a running unlock before it turns the page, so the page shown is
// always the one the unlock was bought on.
void UIGarage::FinishUnlock() {
  PendingUnlock unlock = *pending;
  pending.reset();
  isanim = false;
  SoundService::Play(GameSound::RouletteWinner);
  // The progress first: the item stays granted and current even when the panel goes with
  // its scene, and then there is nothing left to show.
  auto& game = Progress::game();
  Own(unlock.Car ? game.Cars : game.Trailers, unlock.Winner);
  (unlock.Car ? game.CurrentCar : game.CurrentTrailer) = unlock.Winner;
  auto item = Items(unlock.Car)[unlock.Winner];
  if (!item) return;
  SetupItems(unlock.Car);
  OnCarClick(*item);
}

void UIGarage::FinishRunningUnlock() {
  if (!isanim) return;
  StopRoutine(unlockRoutine);
  FinishUnlock();
}

engine::List<int> UIGarage::LockedItems(bool car) const {
  engine::List<int> locked;
  int count = car ? Cars.Count() : Trailers.Count();
  for (int i = 0; i < count; ++i)
    if (!(car ? CarsManager::IsCarOwned(i) : CarsManager::IsTrailerOwned(i))) locked.Add(i);
  return locked;
}

void UIGarage::SetCargoShown(bool shown) {
  // Without a level run (its scene going too), or a car in play, there is no showcase trailer.
  if (!GameplayManager::HasInstance()) return;
  auto car = GameplayManager::Instance()->PlayerCar;
  if (!car || !car->Trailer) return;
  for (auto& unit : car->Trailer->Cargo) {
    if (!unit) continue;
    if (shown) unit->GetTransform().SetLocalPosition(unit->StartPos);
    unit->GetGameObject().SetActive(shown);
  }
}

void UIGarage::OnEnable() {
  unlockListener = ButtonUnlockRandom->OnClick().Add([this] { OnButtonUnlockRandomClick(); });
  freeCoinsListener = ButtonFreeCoins->OnClick().Add([this] { OnButtonFreeCoinsClick(); });
  closeListener = ButtonClose->OnClick().Add([this] { OnButtonCloseClick(); });
  prevPageListener = ButtonPrevPage->OnClick().Add([this] { OnButtonPrevPageClick(); });
  nextPageListener = ButtonNextPage->OnClick().Add([this] { OnButtonNextPageClick(); });
  SetPage(PAGE_CARS);
  SetCargoShown(false);
}

void UIGarage::OnDisable() {
  if (ButtonUnlockRandom) ButtonUnlockRandom->OnClick().Remove(unlockListener);
  if (ButtonFreeCoins) ButtonFreeCoins->OnClick().Remove(freeCoinsListener);
  if (ButtonClose) ButtonClose->OnClick().Remove(closeListener);
  if (ButtonPrevPage) ButtonPrevPage->OnClick().Remove(prevPageListener);
  if (ButtonNextPage) ButtonNextPage->OnClick().Remove(nextPageListener);
  // The routine ends with the panel; the item it was paid for is granted all the same.
  FinishRunningUnlock();
  SetCargoShown(true);
}

void UIGarage::Update() {
  int64_t price = Price();
  TextPrice->SetText(std::to_string(price));
  ButtonUnlockRandom->SetInteractable(Progress::game().Coins >= price && !isanim);
}

}  // namespace game
