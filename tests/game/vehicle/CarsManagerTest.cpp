// The catalogue: which car and trailer are in play and hitched, and selections and owned
// flags that do not fit the catalogue.
#include "engine/physics/HingeJoint.h"
#include "game/level/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelSettings;

class CarsManagerTest : public LevelFixture {
 protected:
  static LevelSettings Catalogue(int cars, int trailers) {
    LevelSettings settings;
    settings.Cars = cars;
    settings.Trailers = trailers;
    return settings;
  }
  // Which cars and which trailers are active.
  std::vector<bool> ActiveCars() {
    // Entry i stands for car i, so comparing the whole vector also catches a second car left
    // active.
    std::vector<bool> active;
    for (auto& car : CarsManager::Instance()->Cars) active.push_back(car->GetGameObject().ActiveSelf());
    return active;
  }
  std::vector<bool> ActiveTrailers() {
    std::vector<bool> active;
    for (auto& trailer : CarsManager::Instance()->Trailers) active.push_back(trailer->GetGameObject().ActiveSelf());
    return active;
  }
  // The link is held by the car, by the trailer and by the hinge, so all three must agree; a hinge
  // still tied to a previous car's body would fail here.
  void ExpectHitched(CarControllerPhysics& car, Trailer& trailer) {
    EXPECT_EQ(trailer.Car, &car);
    EXPECT_EQ(car.Trailer, &trailer);
    EXPECT_EQ(trailer.Hinge->ConnectedBody(), car.Body);
    EXPECT_EQ(trailer.Hinge->ConnectedAnchor(), HITCH);
  }
};

TEST_F(CarsManagerTest, OnlyTheSelectedCarAndTrailerAreActiveAndHitched) {
  // The selection is stored before the load, because the catalogue is set up while the level
  // loads.
  Player().CurrentCar = 2;
  Player().CurrentTrailer = 0;
  LoadLevel(Catalogue(4, 3));
  CarsManager& manager = *CarsManager::Instance();
  EXPECT_EQ(ActiveCars(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(ActiveTrailers(), (std::vector<bool>{true, false, false}));
  ExpectHitched(*manager.Cars[2], *manager.Trailers[0]);
  EXPECT_EQ(Gameplay().PlayerCar, manager.Cars[2]);
  EXPECT_TRUE(engine::Log::Contains("setup cars"));

  // A repeated Setup with an unchanged selection must leave the same car active and the same pair
  // hitched.
  manager.Setup();
  EXPECT_EQ(ActiveCars(), (std::vector<bool>{false, false, true, false}));
  ExpectHitched(*manager.Cars[2], *manager.Trailers[0]);
}

TEST_F(CarsManagerTest, ChangingTheSelectionMovesTheTrailerToTheNewCar) {
  Player().CurrentCar = 2;
  LoadLevel(Catalogue(4, 3));
  CarsManager& manager = *CarsManager::Instance();
  // Changing the stored indices is followed by an explicit Setup instead of a reload, so the car
  // and trailer from the first setup must be switched off by that call.
  Player().CurrentCar = 1;
  Player().CurrentTrailer = 2;
  manager.Setup();
  EXPECT_EQ(ActiveCars(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(ActiveTrailers(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Gameplay().PlayerCar, manager.Cars[1]);
  ExpectHitched(*manager.Cars[1], *manager.Trailers[2]);
}

// With one of each, index 0 is the only valid selection, the smallest catalogue that can be in
// play.
TEST_F(CarsManagerTest, ACatalogueOfOneCarAndOneTrailerPutsBothInPlay) {
  LoadAndPlace(Catalogue(1, 1));
  EXPECT_EQ(ActiveCars(), std::vector<bool>{true});
  EXPECT_EQ(ActiveTrailers(), std::vector<bool>{true});
}

TEST_F(CarsManagerTest, AStoredSelectionBeyondTheCatalogueFallsBackToTheFirstWithAWarning) {
  struct Row {
    int car;
    int trailer;
    int carAfter;
    int trailerAfter;
    int warnings;
  } rows[] = {
      {12, 1, 0, 1, 1},  // car beyond the catalogue
      {1, 3, 1, 0, 1},   // trailer beyond it
      {-1, -4, 0, 0, 2}, // both negative
      {2, 2, 2, 2, 0},   // valid: left as stored
  };
  // With three of each, indices 0 to 2 are valid. In the first row car 12 becomes 0 while trailer
  // 1 is kept, giving one warning; in the third both indices are negative and each gives its own.
  for (const Row& row : rows) {
    Player().CurrentCar = row.car;
    Player().CurrentTrailer = row.trailer;
    LoadAndPlace(Catalogue(3, 3));
    // The fallback is written back to the player's stored selection, not merely used for this
    // load.
    EXPECT_EQ(Player().CurrentCar, row.carAfter) << row.car;
    EXPECT_EQ(Player().CurrentTrailer, row.trailerAfter) << row.trailer;
    EXPECT_EQ(engine::Log::CountContaining("is not in the catalogue"), row.warnings) << row.car << "/" << row.trailer;
    EXPECT_EQ(Gameplay().PlayerCar, CarsManager::Instance()->Cars[row.carAfter]);
    EXPECT_TRUE(Car().GetGameObject().ActiveSelf());
    EXPECT_EQ(Car().Trailer, CarsManager::Instance()->Trailers[row.trailerAfter]);
    // Warnings are counted over the whole log memory, so it is emptied for the next row's count to
    // start at zero.
    engine::Log::ClearMemory();
  }
}

TEST_F(CarsManagerTest, OwnedFlagsBeyondAShortListReadAsNotOwned) {
  Player().Cars = engine::List<bool>{true, false, true};
  Player().Trailers = engine::List<bool>{};
  struct Row {
    int index;
    bool car;
  } rows[] = {{0, true}, {1, false}, {2, true}, {3, false}, {8, false}, {-1, false}};
  // Car index 1 is a stored false, while 3 is the first past the end of the list and -1 lies
  // before it; all read as not owned. The trailer list is empty, so no index is owned there.
  for (const Row& row : rows) {
    EXPECT_EQ(CarsManager::IsCarOwned(row.index), row.car) << row.index;
    EXPECT_FALSE(CarsManager::IsTrailerOwned(row.index)) << row.index;
  }
}

}  // namespace
}  // namespace game
