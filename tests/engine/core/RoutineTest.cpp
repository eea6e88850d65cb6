// Routine timing, time scale, host-bound lifetime and stopping.
#include "EngineFixture.h"

namespace engine::testing {
namespace {

// Checks when coroutines resume and what ends them. Host's routines append the frame number to
// resumedAt after a wait, so that list is the timeline the tests compare. The fixture puts a Host
// in a loaded scene; a test then starts routines, steps frames of a chosen length, and reads
// resumedAt or the engine's count of running routines.
class Host : public Behaviour {
 public:
  std::vector<long> resumedAt;  // frame numbers

  Routine WaitGame(double seconds) {
    co_await WaitSeconds{seconds};
    resumedAt.push_back(Time::FrameCount());
  }
  Routine WaitReal(double seconds) {
    co_await WaitRealSeconds{seconds};
    resumedAt.push_back(Time::FrameCount());
  }
  Routine EveryFrame() {
    while (true) {
      co_await WaitFrame{};
      resumedAt.push_back(Time::FrameCount());
    }
  }
  Routine Outer() {
    co_await WaitGame(0.25);
    // The marker cannot be mistaken for a frame number, so it shows where the outer routine went
    // on.
    resumedAt.push_back(-1);
  }
  Routine Throws() {
    co_await WaitFrame{};
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public EngineFixture {
 protected:
  void SetUp() override {
    LoadNow("Level");
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  Ref<Host> host;
};

// An eighth is exact in binary, so four frames add up to 0.5 without rounding and the expected
// frame numbers can be exact.
constexpr double EIGHTH = 0.125;

TEST_F(RoutineTest, HalfSecondWaitAtEighthSecondFramesEndsOnTheFourthFrame) {
  host->StartRoutine(host->WaitGame(0.5));
  Step(3, EIGHTH);
  EXPECT_TRUE(host->resumedAt.empty());
  Step(1, EIGHTH);
  EXPECT_EQ(host->resumedAt, (std::vector<long>{4}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
  host->StartRoutine(host->WaitGame(0.25));
  host->StartRoutine(host->WaitReal(0.25));
  Time::SetTimeScale(0.0f);
  Step(4, EIGHTH);
  EXPECT_EQ(host->resumedAt, (std::vector<long>{2}));
  Time::SetTimeScale(1.0f);
  Step(2, EIGHTH);
  // Game time stood still through frame 4, so the 0.25 s game wait needs two more frames and ends
  // on frame 6.
  EXPECT_EQ(host->resumedAt, (std::vector<long>{2, 6}));
}

TEST_F(RoutineTest, DeactivatingTheHostEndsItsRoutines) {
  host->StartRoutine(host->EveryFrame());
  Step(2);
  host->GetGameObject().SetActive(false);
  // Switching straight back on shows that the routine is ended, not paused: the two entries from
  // before stay the only ones.
  host->GetGameObject().SetActive(true);
  Step(3);
  EXPECT_EQ(host->resumedAt.size(), 2u);
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0);
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutines) {
  host->StartRoutine(host->EveryFrame());
  Destroy(host->GetGameObject());
  Step(3);
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0);
}

TEST_F(RoutineTest, AHandleStopsOneRoutine) {
  auto handle = host->StartRoutine(host->EveryFrame());
  host->StartRoutine(host->WaitGame(10));
  Step(1);
  EXPECT_TRUE(handle.IsRunning());
  host->StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  Step(2);
  EXPECT_EQ(host->resumedAt.size(), 1u);
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 1);
}

TEST_F(RoutineTest, ANestedRoutineIsWaitedFor) {
  host->StartRoutine(host->Outer());
  Step(2, EIGHTH);
  // Both entries come from the second frame: the outer routine goes on in the frame its inner one
  // finishes.
  EXPECT_EQ(host->resumedAt, (std::vector<long>{2, -1}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  host->StartRoutine(host->Throws());
  host->StartRoutine(host->EveryFrame());
  Step(3);
  EXPECT_EQ(host->resumedAt.size(), 3u);
  EXPECT_TRUE(Log::Contains("Exception in a routine of Host: boom"));
}

}  // namespace
}  // namespace engine::testing
