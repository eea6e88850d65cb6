// The log facade's switch: silent when off except LogForce; levels, prefix and context when on.
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "game/core/DebugZOL.h"

namespace game {
namespace {

// The log memory and the switch are static and outlive each test. The constructor therefore
// empties the memory, and the destructor turns the switch off again for whichever test runs next.
class DebugZOLTest : public engine::testing::EngineFixture {
 protected:
  DebugZOLTest() {
    engine::Log::ClearMemory();
    LoadNow("Level");
    subject = engine::GameObject::Create("Crate");
  }
  ~DebugZOLTest() override { DebugZOL::IsDebug = false; }

  engine::Ref<engine::GameObject> subject;
};

TEST_F(DebugZOLTest, EachOperationWritesAsTheSwitchSays) {
  const engine::Object* context = subject.Get();
  struct Case {
    const char* what;
    std::function<void()> write;
    // The fields are given in the order level, text, context name; an empty context name means
    // that the call passed no object.
    engine::LogEntry whenOn;  // written with the switch on; with it off only LogForce writes
    bool forced = false;
  } cases[] = {
      {"Log with a text", [] { DebugZOL::Log("loaded"); }, {engine::LogLevel::Info, "loaded", ""}},
      {"Log with a context", [&] { DebugZOL::Log("loaded", context); }, {engine::LogLevel::Info, "loaded", "Crate"}},
      {"Log with a number", [] { DebugZOL::Log(42); }, {engine::LogLevel::Info, "42", ""}},
      {"Log with a scene object", [&] { DebugZOL::Log(*subject); }, {engine::LogLevel::Info, "Crate", ""}},
      {"LogWarning", [&] { DebugZOL::LogWarning("odd", context); }, {engine::LogLevel::Warning, "odd", "Crate"}},
      // An information line, told apart only by its prefix.
      {"LogError", [] { DebugZOL::LogError("x"); }, {engine::LogLevel::Info, "[ERROR LOG] x", ""}},
      {"LogForce without a context", [] { DebugZOL::LogForce("funnel", nullptr); }, {engine::LogLevel::Info, "funnel", ""}, true},
      {"LogForce with a context", [&] { DebugZOL::LogForce("funnel", context); }, {engine::LogLevel::Info, "funnel", "Crate"}, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each operation runs with the switch off and then on, and the memory is emptied before each
    // run, so the entries seen belong to that one call. Forced cases skip the early exit and must
    // write the same entry both times.
    for (bool on : {false, true}) {
      engine::Log::ClearMemory();
      DebugZOL::IsDebug = on;
      c.write();
      auto& entries = engine::Log::Entries();
      if (!on && !c.forced) {
        EXPECT_TRUE(entries.empty());
        continue;
      }
      // Has to stop the test on failure, since the lines below index the first entry.
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].level, c.whenOn.level);
      EXPECT_EQ(entries[0].text, c.whenOn.text);
      EXPECT_EQ(entries[0].context, c.whenOn.context);
    }
  }
}

// Holds in any test order only because the fixture's destructor resets the switch after the table
// test has turned it on.
TEST_F(DebugZOLTest, TheSwitchIsOffAtStartUp) { EXPECT_FALSE(DebugZOL::IsDebug); }

}  // namespace
}  // namespace game
