// The promotion button on the real menu: the weighted draw, the banner of the drawn app, and
// the store page and "Promo" event of a press.
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/posix/UrlOpener.h"
#include "game/core/DebugZOL.h"
#include "game/ui/HudFixture.h"
#include "game/ui/LinkSettings.h"
#include "game/ui/PromoButton.h"

namespace game {
namespace {

using testing::HudFixture;

// One roll against one table and the app it must give; `what` becomes part of the test's name, so
// it has to be unique and free of spaces.
struct DrawCase {
  const char* what;
  engine::List<AppRarity> table;
  float roll;
  App app;
};

class PromoButtonDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(PromoButtonDrawTest, TheFirstEntryWhoseRunningSumPassesTheRollWins) {
  const auto& c = GetParam();
  EXPECT_EQ(PromoButton::AppAt(c.table, c.roll), c.app);
}

const engine::List<AppRarity> SHOWN{{App::Ostrel, 50}, {App::Zandor, 50}};

// In the zero-weight case the sums are 10, 10 and 15: a roll of 10 passes neither of the first
// two, so the third entry wins.
INSTANTIATE_TEST_SUITE_P(Rolls, PromoButtonDrawTest,
                         ::testing::Values(DrawCase{"Bottom", SHOWN, 0.0f, App::Ostrel},
                                           DrawCase{"JustBelowHalf", SHOWN, 49.99f, App::Ostrel},
                                           DrawCase{"Half", SHOWN, 50.0f, App::Zandor},  // 50 is not greater than 50
                                           DrawCase{"JustBelowTheTop", SHOWN, 99.99f, App::Zandor},
                                           // The closed range reaches the total, which no running sum passes.
                                           DrawCase{"ExactlyTheTotalFallsBack", SHOWN, 100.0f, App::Ostrel},
                                           DrawCase{"EmptyTableFallsBack", {}, 0.0f, App::Ostrel},
                                           // A zero weight never wins, even at its own running sum.
                                           DrawCase{"ZeroWeightSkipped",
                                                    {{App::Velmora, 10}, {App::Tarquin, 0}, {App::Pimbly, 5}},
                                                    10.0f,
                                                    App::Pimbly}),
                         [](const auto& info) { return std::string(info.param.what); });

// Sets the launcher and the debug switch, which are static and outlive a test, and puts them back
// in the destructor so that later tests don't inherit them.
class PromoButtonTest : public HudFixture {
 protected:
  // A launcher that does not exist makes opening a page fail, so no browser starts, and the
  // failure leaves the "cannot open" log line that the press test reads.
  PromoButtonTest() { engine::UrlOpener::SetLauncher("/nonexistent/towline-test-launcher"); }
  ~PromoButtonTest() override {
    engine::UrlOpener::SetLauncher("xdg-open");
    DebugZOL::IsDebug = false;
  }

  PromoButton& Promo() { return *Find("RootMenu/PromoButton").GetComponent<PromoButton>(); }
  // Switching the object off and on runs its enabling again, which draws anew; the same app may
  // come up twice in a row.
  void Reenable() {
    Promo().GetGameObject().SetActive(false);
    Promo().GetGameObject().SetActive(true);
  }
  // The names of the banners shown.
  std::set<std::string> Shown() {
    std::set<std::string> names;
    for (auto* banner : {&Promo().Tarquin, &Promo().Velmora, &Promo().Ostrel, &Promo().Pimbly, &Promo().Zandor})
      if ((*banner)->ActiveSelf()) names.insert((*banner)->Name());
    return names;
  }
};

TEST_F(PromoButtonTest, EveryEnablingShowsOstrelOrZandorAndOnlyItsBanner) {
  // Seeded before the load, because loading already makes the first draw, which the loop checks
  // before it re-enables anything.
  engine::Random::InitState(7);
  LoadLevel();
  std::set<App> drawn;
  for (int i = 0; i < 40; ++i) {
    EXPECT_TRUE(Promo().GetGameObject().ActiveSelf());
    App app = Promo().CurrentApp();
    drawn.insert(app);
    EXPECT_EQ(Shown(), std::set<std::string>{PromoButton::Name(app)});
    Reenable();
  }
  EXPECT_EQ(drawn, (std::set<App>{App::Ostrel, App::Zandor}));
}

TEST_F(PromoButtonTest, APressOpensTheShownAppsPageAndRecordsThePromoEvent) {
  LoadLevel();
  DebugZOL::IsDebug = true;
  // The draw is random, so it is repeated until Zandor comes up; the bound ends the loop, and the
  // assertion below then stops the test.
  for (int i = 0; i < 50 && Promo().CurrentApp() != App::Zandor; ++i) Reenable();
  ASSERT_EQ(Promo().CurrentApp(), App::Zandor);
  ASSERT_TRUE(Promo().Button->Click());
  EXPECT_TRUE(engine::Log::Contains("cannot open " + LinkSettings::Get().PromoPage("Zandor")));
  EXPECT_EQ(
      engine::Log::CountContaining("[Analytics Log] -> [name=Promo] [parameterName=Zandor_ANDROID] [parameterValue=]"),
      1);
  // However many times the loop re-enabled the button, one action is attached: each disabling took
  // its own back, or a single press would record several events.
  EXPECT_EQ(Promo().Button->OnClick().Count(), 1);
}

TEST_F(PromoButtonTest, AnAppOutsideTheListShowsNoBanner) {
  LoadLevel();
  // Loading has already shown a banner, so this call must also switch that one off.
  Promo().ShowGame(static_cast<App>(7));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(PromoButton::Name(static_cast<App>(7)), "");
}

}  // namespace
}  // namespace game
