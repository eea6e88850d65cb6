// The settings panel on the real HUD scene: each switch flips its progress flag and its own
// indicators only, the layout shows the stored switches, the rate button asks for the store
// page, and closing takes the click actions back.
#include <string>

#include "engine/platform/posix/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/ui/HudFixture.h"
#include "game/ui/LinkSettings.h"
#include "game/ui/UISettings.h"

namespace game {
namespace {

using testing::HudFixture;

// Opening addresses is only asked for: the launcher does not exist, so nothing starts.
constexpr const char* NO_LAUNCHER = "/nonexistent/towline-test-launcher";

// Opens the settings panel in a loaded level, presses its buttons and compares the player's
// progress flags with the indicator objects. The switch tests are driven by a table of member
// pointers, so one test body can reach the button, flag and indicators of any row and also check
// that the other rows stayed as they were.
class UISettingsTest : public HudFixture {
 protected:
  UISettingsTest() { engine::UrlOpener::SetLauncher(NO_LAUNCHER); }
  // The launcher is static and would carry over into later tests of the same process, so it is put
  // back even when a test fails.
  ~UISettingsTest() override { engine::UrlOpener::SetLauncher("xdg-open"); }

  UISettings& Open() {
    LoadLevel();
    // Flags that the layout should show have to be set before this point, as the stored-switches
    // test does.
    Find("Settings").SetActive(true);
    return *Find("Settings").GetComponent<UISettings>();
  }
};

using Indicators = engine::List<engine::Ref<engine::GameObject>>;
using Flag = bool Progress::Game::*;

// One switch described by pointers to members. A row holds no object, so it can be applied to
// whichever panel and player the running test has loaded.
struct SwitchCase {
  const char* what;
  engine::Ref<engine::Button> UISettings::*button;
  Flag flag;
  Indicators UISettings::*on;
  Indicators UISettings::*off;
};

// The stored-switches test picks rows by index, so their order must stay music, sound,
// notifications.
const SwitchCase SWITCHES[] = {
    {"Music", &UISettings::ButtonMusic, &Progress::Game::IsMusic, &UISettings::ObjMusicOn, &UISettings::ObjMusicOff},
    {"Sound", &UISettings::ButtonSound, &Progress::Game::IsSound, &UISettings::ObjSoundOn, &UISettings::ObjSoundOff},
    {"Notifications", &UISettings::ButtonNotifications, &Progress::Game::IsNotifications,
     &UISettings::ObjNotificationOn, &UISettings::ObjNotificationOff},
};

bool Shows(UISettings& panel, const SwitchCase& c, bool value) {
  // Empty lists would pass both loops without a single check, so each list must hold at least one
  // object.
  bool shown = !(panel.*c.on).Empty() && !(panel.*c.off).Empty();
  for (auto& object : panel.*c.on) shown &= object->ActiveSelf() == value;
  for (auto& object : panel.*c.off) shown &= object->ActiveSelf() == !value;
  return shown;
}

class UISettingsSwitchTest : public UISettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(UISettingsSwitchTest, APressFlipsTheSwitchAndItsIndicatorsAndLeavesTheOthers) {
  const auto& c = GetParam();
  auto& panel = Open();
  // The two presses below are expected to go off and then on again, which makes sense only from a
  // switch that starts on.
  ASSERT_TRUE(Player().*c.flag) << "on for a new player";
  ASSERT_TRUE((panel.*c.button)->Click());
  EXPECT_FALSE(Player().*c.flag);
  EXPECT_TRUE(Shows(panel, c, false));
  for (const auto& other : SWITCHES) {
    // Pointers to the same member compare equal, so this skips the row under test and leaves the
    // two others.
    if (other.flag == c.flag) continue;
    EXPECT_TRUE(Player().*other.flag) << other.what;
    EXPECT_TRUE(Shows(panel, other, true)) << other.what;
  }
  ASSERT_TRUE((panel.*c.button)->Click());
  EXPECT_TRUE(Player().*c.flag);
  EXPECT_TRUE(Shows(panel, c, true));
}

INSTANTIATE_TEST_SUITE_P(Switches, UISettingsSwitchTest, ::testing::ValuesIn(SWITCHES),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(UISettingsTest, TheLayoutShowsTheStoredSwitchesBeforeAnyPress) {
  Player().IsSound = false;
  auto& panel = Open();
  EXPECT_TRUE(Shows(panel, SWITCHES[0], true));
  // Only sound was stored as off, so a layout that ignored the flags or mixed up two of them would
  // fail one of these three checks.
  EXPECT_TRUE(Shows(panel, SWITCHES[1], false));
  EXPECT_TRUE(Shows(panel, SWITCHES[2], true));
}

TEST_F(UISettingsTest, RateUsAsksForTheGamesStorePage) {
  auto& panel = Open();
  ASSERT_TRUE(panel.ButtonRateUs->Click());
  // The missing launcher makes the attempt fail, and the logged failure names the address, which
  // proves the request without opening anything.
  EXPECT_TRUE(engine::Log::Contains("cannot open " + LinkSettings::Get().RateUs));
}

TEST_F(UISettingsTest, CloseHidesThePanelAndTakesBackItsClickActions) {
  auto& panel = Open();
  ASSERT_TRUE(panel.ButtonClose->Click());
  EXPECT_FALSE(IsActive("Settings"));
  for (auto* button :
       {&panel.ButtonClose, &panel.ButtonMusic, &panel.ButtonSound, &panel.ButtonNotifications, &panel.ButtonRateUs})
    EXPECT_EQ((*button)->OnClick().Count(), 0);
}

}  // namespace
}  // namespace game
