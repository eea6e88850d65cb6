// The stuck-car watchdog: the table that shows or hides the fix button, and its windows.
#include "engine/ui/Button.h"
#include "game/level/LevelFixture.h"
#include "game/vehicle/CarSaver.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelSettings;
using Change = CarSaver::ButtonChange;

TEST(CarSaverJudge, PressingALotWhileHardlyMovingShowsTheButtonAndMovingHidesIt) {
  struct Row {
    float share;
    float distance;
    Change expected;
  } rows[] = {
      {1.0f, 0.05f, Change::Show},   // pressed all the time, barely moved
      {0.6f, 0.1f, Change::Show},    // first row at its edges
      {0.59f, 0.1f, Change::Keep},   // pressed too little for the first row
      {0.65f, 0.3f, Change::Keep},   // too far for the first row, too little for the second
      {0.7f, 0.5f, Change::Show},    // second row at its edges
      {0.8f, 0.7f, Change::Show},    // third row at its edges
      {0.8f, 0.71f, Change::Keep},   // just past the third row
      {0.95f, 0.99f, Change::Show},  // fourth row
      {0.95f, 1.0f, Change::Hide},   // the fourth row's distance is exclusive
      {0.5f, 0.0f, Change::Keep},    // not pressing is not stuck
      {0.0f, 0.0f, Change::Keep},    // standing still without pressing
      {1.0f, 3.0f, Change::Hide},    // driving
      {0.0f, 1.0f, Change::Hide},    // moved without pressing
  };
  for (const Row& row : rows)
    EXPECT_EQ(CarSaver::Judge(row.share, row.distance), row.expected) << row.share << " " << row.distance;
}

class CarSaverTest : public LevelFixture {
 protected:
  static constexpr double FRAME = 0.25;  // four seconds are exactly 16 frames
  static constexpr int WINDOW_FRAMES = 16;

  void SetUp() override {
    LevelSettings settings;
    settings.Road = {{0, 0, 10}, {0, 0, 110}, {0, 0, 210}};
    LoadAndPlace(settings);
    auto buttonObject = engine::GameObject::Create("ButtonFixCar");
    auto saverObject = engine::GameObject::Create("CarSaver");
    saverObject->SetActive(false);
    saver = saverObject->AddComponent<CarSaver>();
    saver->ButtonFixCar = buttonObject->AddComponent<engine::Button>();
    saverObject->SetActive(true);
  }
  // One window of frames, pressing during the first `pressed` of them.
  void Window(int pressed) {
    for (int i = 0; i < WINDOW_FRAMES; ++i) {
      nextInput.pointerHeld = i < pressed;
      Step(1, FRAME);
    }
  }
  bool Shown() { return saver->ButtonFixCar->GetGameObject().ActiveSelf(); }

  engine::Ref<CarSaver> saver;
};

TEST_F(CarSaverTest, TheButtonStartsHiddenAndTheFirstWindowComparesWithTheOrigin) {
  EXPECT_FALSE(Shown());
  saver->ButtonFixCar->GetGameObject().SetActive(true);
  Window(WINDOW_FRAMES);  // the car stands 10 units from the origin
  EXPECT_FALSE(Shown());
}

TEST_F(CarSaverTest, AStuckCarGetsTheButtonWhichPutsItBackOnTheRoad) {
  Window(0);
  Window(WINDOW_FRAMES);  // pressed throughout, braked in place: the run has not started
  EXPECT_TRUE(Shown());
  Window(0);  // nobody pressing: the button stays
  EXPECT_TRUE(Shown());

  Play();
  CarTransform().SetPosition({4.0f, 1.0f, 40.0f});
  ASSERT_TRUE(saver->ButtonFixCar->Click());
  Step();
  EXPECT_NEAR(CarTransform().Position().x, 0.0f, 0.01f);
  EXPECT_TRUE(Shown());  // pressing the button does not hide it
  Window(0);             // the car moved back onto the road
  EXPECT_FALSE(Shown());
}

TEST_F(CarSaverTest, NoWindowEndsWhileTheGameIsPaused) {
  Window(0);
  engine::Time::SetTimeScale(0.0f);
  for (int i = 0; i < 3; ++i) Window(WINDOW_FRAMES);
  EXPECT_FALSE(Shown());
  engine::Time::SetTimeScale(1.0f);
  Window(WINDOW_FRAMES);
  EXPECT_TRUE(Shown());
}

TEST_F(CarSaverTest, DisablingTakesBackOnlyItsOwnClickAction) {
  int sceneClicks = 0;
  saver->ButtonFixCar->OnClick().AddPersistent([&] { ++sceneClicks; });
  EXPECT_EQ(saver->ButtonFixCar->OnClick().Count(), 1);
  saver->GetGameObject().SetActive(false);
  EXPECT_EQ(saver->ButtonFixCar->OnClick().Count(), 0);
  EXPECT_EQ(saver->ButtonFixCar->OnClick().PersistentCount(), 1);
}

}  // namespace
}  // namespace game
