// The HUD scene's layout on three screen shapes: the HUD's top band leaves the road free, a
// tall screen keeps everything off its notch band, a wide one spreads the band; the safe
// area's arithmetic; the garage and the chests side by side in landscape; the crash seen
// before its panel; the first-run hint.
#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/DriveHint.h"
#include "game/ui/HudFixture.h"
#include "game/ui/GambleChestsLayout.h"
#include "game/ui/SafeArea.h"
#include "game/ui/UIPanelGambleChestItem.h"
#include "game/ui/UIPanelGambleChests.h"
#include "game/ui/UIPanelLevelFailed.h"

namespace game {
namespace {

using testing::HudFixture;

class ScreenLayoutTest : public HudFixture {
 protected:
  // The HUD of a running attempt on a screen of `size` pixels, laid out.
  void ShowHud(glm::vec2 size) {
    nextInput.screenSize = size;
    LoadLevel();
    Step();
    Hud().OnGameStart();
    nextInput.screenSize = size;
    Step();
  }

  // Every shown graphic under `root`, screen pixels (origin bottom-left).
  std::vector<engine::UiRect> Shown(const std::string& root) {
    std::vector<engine::UiRect> rects;
    for (auto& graphic : Find(root).GetComponentsInChildren<engine::Graphic>())
      rects.push_back(graphic->GetRectTransform().ScreenRect());
    return rects;
  }
};

TEST_F(ScreenLayoutTest, TheHudsTopBandTakesAtMostAFifthOfANineBySixteenScreen) {
  Player().CurrentLevel = 3;  // no first-run hint
  ShowHud({1080, 1920});
  float lowest = 1920;
  auto shown = Shown("RootHUD");
  ASSERT_GT(shown.size(), 10u);
  for (auto& rect : shown)
    if (rect.Max.y > 960) lowest = std::min(lowest, rect.Min.y);
  EXPECT_GE(lowest, 1920.0f * 4 / 5) << "the band reaches " << 1920 - lowest << " px down";
}

TEST_F(ScreenLayoutTest, OnATallScreenNothingOfTheHudOrMenuSitsUnderTheStatusBar) {
  const glm::vec2 tall{1080, 2400};
  ShowHud(tall);
  float band = tall.y * (1.0f - SafeArea::TOP_BAND);
  for (auto& rect : Shown("RootHUD")) EXPECT_LE(rect.Max.y, band + 0.5f);
  Hud().OnMenuAppear();
  nextInput.screenSize = tall;
  Step();
  for (auto& rect : Shown("RootMenu")) EXPECT_LE(rect.Max.y, band + 0.5f);
}

TEST_F(ScreenLayoutTest, OnAWideScreenTheBandsRowsSpanTheWidth) {
  ShowHud({1280, 720});
  for (const char* row : {"RootHUD/SliderLevelTime", "RootHUD/ObjBarProgress"}) {
    auto rect = Find(row).GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GT(rect.Width(), 1280 * 0.6f) << row;
  }
  auto menu = Find("RootHUD/ButtonMenu").GetComponent<engine::RectTransform>()->ScreenRect();
  auto coins = Find("RootHUD/CurrencyBar").GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_LT(menu.Min.x, 1280 * 0.05f);
  EXPECT_GT(coins.Max.x, 1280 * 0.95f);
}

// At 1280 × 720 the portrait reference fits the height at 0.375 a unit; the HUD, the menu
// and the panels draw a third larger, still on the screen, where the band's rows still span
// the width (above) and a panel's card stays in the middle.
TEST_F(ScreenLayoutTest, OnAWideScreenTheHudMenuAndPanelsDrawAtASensibleSize) {
  const glm::vec2 wide{1280, 720};
  ShowHud(wide);
  auto button = Find("RootHUD/ButtonMenu").GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_NEAR(button.Height() / Find("RootHUD/ButtonMenu").GetComponent<engine::RectTransform>()->SizeDelta().y,
              720.0f / 1440.0f, 0.01f);
  Hud().ShowPanelLevelFailed(true);  // a second time-out: the panel at once
  nextInput.screenSize = wide;
  Step();
  auto window = Find("PanelLevelFailed/Window").GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_NEAR(window.Height(), 1000.0f * 720.0f / 1440.0f, 1.0f);
  EXPECT_NEAR(window.Center().x, wide.x * 0.5f, 1.0f);
  auto shade = Find("PanelLevelFailed").GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_EQ(shade, (engine::UiRect{{0, 0}, wide})) << "the shade still covers the screen";
  for (const char* root : {"RootHUD", "PanelLevelFailed"})
    for (auto& rect : Shown(root)) {
      EXPECT_GE(rect.Min.y, -0.5f) << root;
      EXPECT_LE(rect.Max.y, wide.y + 0.5f) << root;
    }
}

// The garage on a landscape screen: the showcase on the left, the grid and its buttons on
// the right, drawn as large as the HUD; on a portrait one, the grid under the showcase.
TEST_F(ScreenLayoutTest, OnAWideScreenTheGaragesShowcaseAndGridStandSideBySide) {
  for (glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{1080, 1920}}) {
    SCOPED_TRACE(screen.x);
    ShowHud(screen);
    Find("Garage").SetActive(true);
    for (int frame = 0; frame < 2; ++frame) {
      nextInput.screenSize = screen;
      Step();
    }
    auto rect = [this](const std::string& path) {
      return Find("Garage/" + path).GetComponent<engine::RectTransform>()->ScreenRect();
    };
    auto showcase = rect("ObjPageCars/CarsPodium/Car0");
    auto item = rect("ObjPageCars/Cars/Car0");
    auto close = rect("ButtonClose");
    if (screen.x > screen.y) {
      EXPECT_LT(showcase.Max.x, screen.x * 0.5f);
      EXPECT_GT(item.Min.x, screen.x * 0.5f);
      EXPECT_GT(close.Min.x, screen.x * 0.5f);
      EXPECT_NEAR(close.Height(), 130.0f * 720.0f / 1440.0f, 1.0f);
    } else {
      EXPECT_LT(item.Max.y, showcase.Min.y);
      EXPECT_NEAR(close.Center().x, screen.x * 0.5f, 1.0f);
    }
    for (auto& button : {item, close}) EXPECT_GE(button.Min.y, -0.5f);
  }
}

// The chests on a landscape screen: the ribbon, the keys and the car to win on the left,
// the grid over its buttons on the right, drawn as large as the HUD; the car won stands in
// the middle. On a portrait screen the grid is under the car.
TEST_F(ScreenLayoutTest, OnAWideScreenTheChestsShowcaseAndGridStandSideBySide) {
  for (glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{1080, 1920}}) {
    SCOPED_TRACE(screen.x);
    ShowHud(screen);
    Player().Keys = 3;
    Hud().OnLevelComplete(2, 10);
    auto& panel = *Hud().PanelGambleChests;
    for (int frame = 0; frame < 2; ++frame) {
      nextInput.screenSize = screen;
      Step();
    }
    auto rect = [](auto& element) { return element.template GetComponent<engine::RectTransform>()->ScreenRect(); };
    auto car = rect(*panel.CarsPodium[panel.CarRewardID]);
    auto& chests = panel.Chests;
    auto top = rect(chests[0]->GetGameObject()), bottom = rect(chests[GambleChestsLayout::CHESTS - 1]->GetGameObject());
    auto more = rect(panel.ButtonMoreKeys->GetGameObject()), leave = rect(panel.ButtonContinue->GetGameObject());
    if (screen.x > screen.y) {
      EXPECT_LT(car.Max.x, screen.x * 0.5f);
      EXPECT_GT(top.Min.x, screen.x * 0.5f);
      EXPECT_GT(leave.Min.x, screen.x * 0.5f);
      EXPECT_GT(car.Width(), screen.x * 0.35f) << "the car to win is the showcase";
      EXPECT_NEAR(top.Height(), 260.0f * 720.0f / 1440.0f, 1.0f);
    } else {
      EXPECT_LT(top.Max.y, car.Min.y);
    }
    EXPECT_GT(bottom.Min.y, more.Max.y) << "the grid clears its buttons";
    for (auto& shown : {car, top, bottom, more, leave}) {
      EXPECT_GE(shown.Min.y, -0.5f);
      EXPECT_LE(shown.Max.y, screen.y + 0.5f);
    }

    panel.Keys = 1;
    for (auto& chest : chests)
      if (chest->RewardData.Reward == GambleChestReward::Car) panel.OnChestClick(*chest);
    nextInput.screenSize = screen;
    Step();
    EXPECT_NEAR(rect(*panel.CarsPodium[panel.CarRewardID]).Center().x, screen.x * 0.5f, 1.0f);
  }
}

struct SafeCase {
  const char* what;
  glm::vec2 screen;
  engine::UiRect parent;
  glm::vec2 min, max;
};

class SafeAreaAnchorsTest : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafeAreaAnchorsTest, LeavesTheBandsOfTallScreensFreeOnce) {
  const auto& c = GetParam();
  auto [min, max] = SafeArea::Anchors(c.parent, c.screen);
  EXPECT_NEAR(min.y, c.min.y, 1e-4f);
  EXPECT_NEAR(max.y, c.max.y, 1e-4f);
  EXPECT_EQ(min.x, 0.0f);
  EXPECT_EQ(max.x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaAnchorsTest,
    ::testing::Values(
        SafeCase{"NineBySixteen", {1080, 1920}, {{0, 0}, {1080, 1920}}, {0, 0}, {1, 1}},
        SafeCase{"Landscape", {1280, 720}, {{0, 0}, {1280, 720}}, {0, 0}, {1, 1}},
        SafeCase{"TallWholeScreen", {1080, 2400}, {{0, 0}, {1080, 2400}}, {0, 0.02f}, {1, 0.955f}},
        // Inside a safe parent nothing more is taken.
        SafeCase{"TallInsideSafeParent", {1080, 2400}, {{0, 48}, {1080, 2292}}, {0, 0}, {1, 1}},
        // A parent that only reaches into the top band gives up just that part.
        SafeCase{"TallPanelUnderTheTop", {1080, 2400}, {{0, 1200}, {1080, 2400}}, {0, 0}, {1, 0.91f}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ScreenLayoutTest, ACrashIsSeenForAMomentOfRealTimeBeforeItsPanel) {
  LoadLevelAndSettle();
  RunAttempt(30.0f);
  engine::Time::SetTimeScale(0.0f);
  Hud().ShowPanelLevelFailed(false);
  auto& panel = *Hud().PanelLevelFailed;
  int pauseFrames = static_cast<int>(HUD::CRASH_PAUSE * 60.0f);
  Step(pauseFrames - 2);
  EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
  Step(3);
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel.ButtonContinue->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Hud().CrashMarker->GetGameObject().ActiveSelf());

  // A second time-out has nothing to see: its panel comes at once.
  panel.GetGameObject().SetActive(false);
  Hud().ShowPanelLevelFailed(true);
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
}

TEST_F(ScreenLayoutTest, ARingThatRanOutShowsAgainOnTheNextPanelWithAContinue) {
  LoadLevel();
  auto& panel = *Hud().PanelLevelFailed;
  panel.Show(false);
  Step(static_cast<int>(UIPanelLevelFailed::TIME_TO_CONTINUE * 60.0f) + 2);
  ASSERT_FALSE(panel.ImageContinue->GetGameObject().ActiveSelf());
  panel.GetGameObject().SetActive(false);
  panel.Show(false);
  EXPECT_TRUE(panel.ImageContinue->GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel.TextMessage->GetGameObject().ActiveSelf());
}

TEST_F(ScreenLayoutTest, TheHowToDriveHintShowsUntilALevelIsCompletedAndGoesOnAPress) {
  for (int level : {0, 1}) {
    Player().CurrentLevel = level;
    ShowHud({540, 960});
    EXPECT_EQ(IsActive("RootHUD/DriveHint"), level == 0) << level;
  }
  Player().CurrentLevel = 0;
  ShowHud({540, 960});
  Step(5);
  EXPECT_TRUE(IsActive("RootHUD/DriveHint"));
  nextInput.pointerWentDown = true;
  nextInput.pointerHeld = true;
  Step();
  EXPECT_FALSE(IsActive("RootHUD/DriveHint"));
}

}  // namespace
}  // namespace game
