// The engine's systems in their written order whichever was made first, and the real-time
// step that goes on while the game is paused.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

std::vector<std::string> calls;

template <SystemOrder Order>
struct Recorder : EngineSystem {
  static constexpr SystemOrder ORDER = Order;
  static std::string Name() { return std::to_string(static_cast<int>(Order)); }
  void BeginFrame() override { calls.push_back("begin " + Name()); }
  void FixedStep(float) override { calls.push_back("fixed " + Name()); }
  void RealTimeStep(float realSeconds) override {
    calls.push_back("real " + Name());
    real += realSeconds;
  }
  void Render() override { calls.push_back("render " + Name()); }
  double real = 0.0;
};
using Early = Recorder<SystemOrder::Interface>;
using Late = Recorder<SystemOrder::Rendering>;

class EngineSystemTest : public EngineFixture {
 protected:
  EngineSystemTest() { calls.clear(); }
};

TEST_F(EngineSystemTest, EveryStepCallsTheSystemsInTheirOrderNotInTheOrderMade) {
  engine.GetSystem<Late>();
  engine.GetSystem<Early>();
  Step(1, 0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin 1", "begin 3", "fixed 1", "fixed 3", "real 1", "real 3",
                                             "render 1", "render 3"}));
}

TEST_F(EngineSystemTest, TheRealTimeStepGoesOnAtTimeScaleZeroWithUnscaledSeconds) {
  auto& system = engine.GetSystem<Early>();
  Time::SetTimeScale(0.0f);
  Step(30, 1.0 / 60.0);
  EXPECT_NEAR(system.real, 0.5, 1e-4);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "fixed 1"), 0);
  Time::SetTimeScale(2.0f);
  Step(1, 1.0);  // a frame is capped at 1/3 s of real time before it is scaled
  EXPECT_NEAR(system.real, 0.5 + 1.0 / 3.0, 1e-4);
}

}  // namespace
}  // namespace engine::testing
