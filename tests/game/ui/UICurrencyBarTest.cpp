// The balance bars of the menu and the garage: the balance on the next frame, and the button
// that opens the one settings panel.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HudFixture.h"
#include "game/ui/UICurrencyBar.h"
#include "game/ui/UIGarage.h"
#include "game/ui/UISettings.h"

namespace game {
namespace {

using testing::HudFixture;

class UICurrencyBarTest : public HudFixture {
 protected:
  UICurrencyBar& MenuBar() { return *Find("RootMenu/CurrencyBar").GetComponent<UICurrencyBar>(); }
};

TEST_F(UICurrencyBarTest, TheBarFollowsTheBalanceOnTheNextFrame) {
  LoadLevel();
  Player().Coins = 350;
  Step();
  EXPECT_EQ(MenuBar().Text->GetText(), "350");
  TheMenu().OnButtonGarageClick();
  TheMenu().Garage->OnButtonFreeCoinsClick();
  Step();
  EXPECT_EQ(MenuBar().Text->GetText(), "550");
  auto& garageBar = *Find("Garage/CurrencyBar").GetComponent<UICurrencyBar>();
  EXPECT_EQ(garageBar.Text->GetText(), "550");
}

TEST_F(UICurrencyBarTest, EveryBarOpensTheSameSettingsPanel) {
  LoadLevel();
  EXPECT_EQ(MenuBar().Settings, Find("Garage/CurrencyBar").GetComponent<UICurrencyBar>()->Settings);
  ASSERT_TRUE(MenuBar().ButtonSettings->Click());
  EXPECT_TRUE(IsActive("Settings"));
}

TEST_F(UICurrencyBarTest, DisablingTakesBackTheClickAction) {
  LoadLevel();
  MenuBar().SetEnabled(false);
  EXPECT_EQ(MenuBar().ButtonSettings->OnClick().Count(), 0);
  MenuBar().SetEnabled(true);
  EXPECT_EQ(MenuBar().ButtonSettings->OnClick().Count(), 1);
}

}  // namespace
}  // namespace game
