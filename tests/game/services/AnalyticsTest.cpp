// Analytics lines byte for byte with the log facade's switch off and on, and the retention
// count and one-time funnel step of each enable of the analytics object.
#include <functional>
#include <stdexcept>

#include "game/scenes/InitScene.h"
#include "game/services/Analytics.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

// Every test starts in the scene "Level", which the constructor loads, and compares recorded log
// lines with exact strings. Enabling the analytics component makes it write its start records, and
// the first enable already happens inside AddComponent, so a test sets the log switch and the
// connectivity before it calls Enable. Later enables come from switching the component off and on.
// Results are read from two shared places, the log kept in memory and the progress record, and
// tests clear the log between steps to see one enable at a time.
class AnalyticsTest : public testing::ServicesFixture {
 protected:
  AnalyticsTest() { LoadNow("Level"); }

  // A new analytics object, enabled at once.
  engine::Ref<Analytics> Enable() { return engine::GameObject::Create("Analytics")->AddComponent<Analytics>(); }
  // Each call here is one more enable of the same object, so it raises the stored retention count
  // by one.
  static void Reenable(Analytics& analytics) {
    analytics.SetEnabled(false);
    analytics.SetEnabled(true);
  }
  static std::vector<std::string> AnalyticsLines() { return Lines("Analytics"); }
};

TEST_F(AnalyticsTest, EveryFormWritesItsLineExactlyAndOnlyTheFunnelFormsIgnoreTheSwitch) {
  struct Case {
    const char* what;
    std::function<void()> write;
    const char* line;
    bool forced;  // written with the switch off too
  } cases[] = {
      {"three strings", [] { Analytics::LogEvent("Promo", "Tarquin_ANDROID", "x1"); },
       "[Analytics Log] -> [name=Promo] [parameterName=Tarquin_ANDROID] [parameterValue=x1]", false},
      // The value's bracket closes right after the equals sign.
      {"an empty value", [] { Analytics::LogEvent("Promo", "Tarquin_ANDROID", ""); },
       "[Analytics Log] -> [name=Promo] [parameterName=Tarquin_ANDROID] [parameterValue=]", false},
      {"a number", [] { Analytics::LogEvent("Level", "Count", -42); },
       "[Analytics Log] -> [name=Level] [parameterName=Count] [parameterValue=-42]", false},
      {"two strings", [] { Analytics::LogEvent("Shop", "Open"); },
       "[Analytics Log] -> [name=Shop] [parameterName=Open]", false},
      // The funnel line shape without the "Funnel_" prefix.
      {"one string", [] { Analytics::LogEvent("Start"); }, "[Analytics Log] -> LogFunnel [name=Start]", true},
      {"a funnel step", [] { Analytics::LogFunnel("Init"); }, "[Analytics Log] -> LogFunnel [name=Funnel_Init]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each form is written twice, first with the switch off and then on. The log is cleared before
    // each write, so the entry count belongs to that single call.
    for (bool on : {false, true}) {
      engine::Log::ClearMemory();
      DebugZOL::IsDebug = on;
      c.write();
      const auto& entries = engine::Log::Entries();
      // An unforced form must leave nothing at all with the switch off. The loop moves on here
      // because there is no entry to look at.
      if (!on && !c.forced) {
        EXPECT_TRUE(entries.empty());
        continue;
      }
      // The lines below index entry 0, so a wrong count has to end the test here instead of
      // reading past the end.
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
      EXPECT_EQ(entries[0].text, c.line);
      EXPECT_EQ(entries[0].context, "");
    }
  }
}

TEST_F(AnalyticsTest, ANewPlayerCountsEnablesFromZeroAndTheFunnelStepComesOnce) {
  // Set before Enable, because the retention line is written during the first enable and would
  // otherwise be missing.
  DebugZOL::IsDebug = true;
  auto analytics = Enable();
  EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{
                                  "[Analytics Log] -> [name=Retention_Android] [parameterName=Retention_count] "
                                  "[parameterValue=0]",
                                  "[Analytics Log] -> LogFunnel [name=Funnel_Init]"}));
  // The line carries the count as it was before the enable: it reads 0 while the record already
  // holds 1.
  EXPECT_EQ(Progress::game().Retention, 1);
  EXPECT_TRUE(Progress::game().IsAnalyticsInit);

  // With the log emptied, the exact comparison below also proves that the second enable writes no
  // funnel step.
  engine::Log::ClearMemory();
  Reenable(*analytics);
  // The comparison is with 1, so the second enable is the "first time".
  EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{"[Analytics Log] -> [name=Retention_Android] "
                                                        "[parameterName=First_time] [parameterValue=1]"}));
  EXPECT_EQ(Progress::game().Retention, 2);

  engine::Log::ClearMemory();
  Reenable(*analytics);
  EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{"[Analytics Log] -> [name=Retention_Android] "
                                                        "[parameterName=Retention_count] [parameterValue=2]"}));
  // The third enable found 2, wrote it under the ordinary parameter name again and stored 3. Only
  // a count of exactly 1 changes the name to "First_time".
  EXPECT_EQ(Progress::game().Retention, 3);
}

TEST_F(AnalyticsTest, WithoutConnectivityAtTheFirstEnableTheFunnelStepIsNeverRecorded) {
  SetOnline(false);
  auto analytics = Enable();
  // The flag is set although no step was written, which is why the later enable with connectivity
  // does not make up for it.
  EXPECT_TRUE(Progress::game().IsAnalyticsInit);
  SetOnline(true);
  Reenable(*analytics);
  EXPECT_TRUE(Lines("Funnel_").empty());
  EXPECT_EQ(Progress::game().Retention, 2);
}

TEST_F(AnalyticsTest, WithTheSwitchOffOnlyTheFunnelLineIsWritten) {
  Enable();
  EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{"[Analytics Log] -> LogFunnel [name=Funnel_Init]"}));
  // The count moves on even though its line is held back by the switch.
  EXPECT_EQ(Progress::game().Retention, 1);
}

TEST_F(AnalyticsTest, AnErrorInTheStartRecordsStopsTheRestAndIsLoggedThroughTheFacade) {
  DebugZOL::IsDebug = true;
  // The return type is spelled out because a lambda that only throws would otherwise return void
  // and not fit a source of Reachability values.
  DeviceReachability::Source = []() -> engine::Reachability { throw std::runtime_error("no interfaces"); };
  auto analytics = Enable();
  // The exception's text lands between the prefix and a closing blank, and the exception itself
  // does not reach the test.
  EXPECT_EQ(Lines("[ANALYTICS Error]"), (std::vector<std::string>{"[ANALYTICS Error] no interfaces "}));
  EXPECT_TRUE(Lines("Funnel_").empty());
  // The steps before the failing one took effect.
  EXPECT_EQ(Progress::game().Retention, 1);
  EXPECT_TRUE(Progress::game().IsAnalyticsInit);
  EXPECT_TRUE(analytics->Enabled());
}

TEST_F(AnalyticsTest, TheStartScenesAnalyticsObjectSurvivesLaterLoads) {
  LoadNow(InitScene::NAME, InitScene::Build);
  ASSERT_TRUE(Analytics::HasInstance());
  auto analytics = Analytics::Instance();
  EXPECT_EQ(Progress::game().Retention, 1);
  LoadNow("Next");
  LoadNow("Level");
  // The reference still holds after two scene loads, so the object was not destroyed with its
  // scene.
  EXPECT_TRUE(analytics);
  EXPECT_EQ(Analytics::Instance(), analytics);
  // Still 1: the later loads did not enable the object again, which would have counted another
  // start.
  EXPECT_EQ(Progress::game().Retention, 1);
}

}  // namespace
}  // namespace game
