// The Discord button on the real menu: the first press takes the badge away for good, every
// press asks for the invite, and one click action whatever the enablings.
#include "engine/platform/posix/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonDiscord.h"
#include "game/ui/HudFixture.h"
#include "game/ui/LinkSettings.h"

namespace game {
namespace {

using testing::HudFixture;

// The launcher is set for the whole process, so the destructor puts "xdg-open" back for the tests
// that run after this one.
class ButtonDiscordTest : public HudFixture {
 protected:
  // No program exists at this path, so an attempt to open an address fails and leaves a "cannot
  // open" line in the log instead of starting a browser.
  ButtonDiscordTest() { engine::UrlOpener::SetLauncher("/nonexistent/towline-test-launcher"); }
  ~ButtonDiscordTest() override { engine::UrlOpener::SetLauncher("xdg-open"); }

  ButtonDiscord& Discord() { return *Find("RootMenu/ButtonDiscord").GetComponent<ButtonDiscord>(); }
  // Counts since the fixture cleared the log, so the figure adds up over a test: two presses give
  // 2, not 1 each.
  int InviteRequests() { return engine::Log::CountContaining("cannot open " + LinkSettings::Get().Discord); }
};

TEST_F(ButtonDiscordTest, TheFirstPressHidesTheBadgeAndEveryPressOpensTheInvite) {
  LoadLevel();
  ASSERT_TRUE(Discord().ObjReward->ActiveSelf());
  ASSERT_TRUE(Discord().Button->Click());
  EXPECT_TRUE(Player().IsDiscordReward);
  EXPECT_FALSE(Discord().ObjReward->ActiveSelf());
  EXPECT_EQ(InviteRequests(), 1);
  ASSERT_TRUE(Discord().Button->Click());
  EXPECT_TRUE(Player().IsDiscordReward);
  EXPECT_EQ(InviteRequests(), 2);
}

// The flag is set before the load because the badge takes its state when the button is enabled.
TEST_F(ButtonDiscordTest, EnablingAgainKeepsOneClickActionAndTheBadgeAsTheProgressSays) {
  Player().IsDiscordReward = true;
  LoadLevel();
  EXPECT_FALSE(Discord().ObjReward->ActiveSelf());
  // If enabling added an action that disabling did not take off, three rounds would leave 4
  // actions and one press would ask for the invite four times.
  for (int i = 0; i < 3; ++i) {
    Discord().SetEnabled(false);
    Discord().SetEnabled(true);
  }
  EXPECT_EQ(Discord().Button->OnClick().Count(), 1);
  ASSERT_TRUE(Discord().Button->Click());
  EXPECT_EQ(InviteRequests(), 1);
}

// The badge reference is emptied after the load, so the press has to do its other work without an
// object to hide.
TEST_F(ButtonDiscordTest, WithoutABadgeThePressStillGrantsTheFlagAndOpensTheInvite) {
  LoadLevel();
  Discord().ObjReward = {};
  ASSERT_TRUE(Discord().Button->Click());
  EXPECT_TRUE(Player().IsDiscordReward);
  EXPECT_EQ(InviteRequests(), 1);
}

}  // namespace
}  // namespace game
