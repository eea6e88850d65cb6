// Timed actions, started through StaticUtilities on a host: the progress values per frame,
// the clocks, the end, and early ends; and the deep copy through the codec.
#include <vector>

#include "engine/core/EngineFixture.h"
#include "game/core/Progress.h"
#include "game/core/StaticUtilities.h"
#include "game/core/Utilities.h"

namespace game {
namespace {

// What a callback saw, counted in frames from the frame of the start.
struct Call {
  // 0 is the frame in which the host ran its starter, so a call made inside the starter has frame
  // 0.
  long frame;
  std::string kind;  // "with", "without" or "finish"
  // Stays 0 for "without" and "finish", which carry no progress.
  float time = 0.0f;
  // Frame and kind must match exactly. The time gets a small tolerance because it comes from float
  // sums and divisions.
  bool operator==(const Call& other) const {
    return frame == other.frame && kind == other.kind && std::abs(time - other.time) < 1e-5f;
  }
};

std::ostream& operator<<(std::ostream& out, const Call& c) {
  return out << "frame +" << c.frame << " " << c.kind << " " << c.time;
}

// Starts the action under test from its Update, as game code would.
class Host : public engine::Behaviour {
 public:
  // Used once: Update empties it before running it, so a test sets it again for another start.
  std::function<void(Host&)> StartInUpdate;
  void Update() override {
    if (!StartInUpdate) return;
    // Stored before the starter runs, because an action may call back at once and Frame()
    // subtracts this value.
    startFrame = engine::Time::FrameCount();
    // The exchange clears the member first and keeps the function alive in a temporary during the
    // call, so the next frame does not start the action again.
    std::exchange(StartInUpdate, nullptr)(*this);
  }
  long startFrame = 0;
};

// Runs one host whose starter launches the action under test. The callbacks from With, Without and
// Finish append to one shared list, so a comparison with it checks the order of calls as well as
// their values.
class UtilitiesTest : public engine::testing::EngineFixture {
 protected:
  UtilitiesTest() {
    LoadNow("Level");
    host = engine::GameObject::Create("Host")->AddComponent<Host>();
  }

  Utilities::ActionWithTime With() {
    return [this](float t) { calls.push_back({Frame(), "with", t}); };
  }
  Utilities::Action Without() {
    return [this] { calls.push_back({Frame(), "without"}); };
  }
  Utilities::Action Finish() {
    return [this] { calls.push_back({Frame(), "finish"}); };
  }
  long Frame() const { return engine::Time::FrameCount() - host->startFrame; }

  // Only the with-time calls and the finish.
  std::vector<Call> WithAndFinish() const {
    std::vector<Call> kept;
    for (auto& c : calls)
      if (c.kind != "without") kept.push_back(c);
    return kept;
  }

  engine::Ref<Host> host;
  std::vector<Call> calls;
  engine::RoutineHandle handle;
};

TEST_F(UtilitiesTest, ATimedActionReportsProgressEachFrameThenOneAndTheFinish) {
  struct Case {
    const char* what;
    double frameSeconds;
    // With 0.125 s frames and 0.5 s of length, the frame of the start already counts and gives
    // 0.125 / 0.5 = 0.25. Frame 3 reaches 1.0, and the closing 1.0 with the finish follows one
    // frame later.
    std::vector<Call> expected;
  } cases[] = {
      {"eighth-second frames",
       0.125,
       {{0, "with", 0.25f}, {1, "with", 0.5f}, {2, "with", 0.75f}, {3, "with", 1.0f}, {4, "with", 1.0f},
        {4, "finish"}}},
      // The last value before the end is not clamped.
      {"0.3 s frames", 0.3, {{0, "with", 0.6f}, {1, "with", 1.2f}, {2, "with", 1.0f}, {2, "finish"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    host->StartInUpdate = [&](Host& h) { StaticUtilities::TimedAction(h, 0.5f, With(), Without(), Finish()); };
    // Eight frames are more than either case needs, so calls after the finish would show up.
    Step(8, c.frameSeconds);
    EXPECT_EQ(WithAndFinish(), c.expected);
    // Each frame's without-time call comes first.
    ASSERT_EQ(calls.size(), 2 * c.expected.size() - 1);
    // The finish has no partner, hence the odd size: five pairs and a finish make 11 = 2 * 6 - 1
    // in the first case. The loop stops before that last entry.
    for (size_t i = 0; i + 1 < calls.size(); i += 2) {
      EXPECT_EQ(calls[i].kind, "without");
      EXPECT_EQ(calls[i].frame, calls[i + 1].frame);
    }
  }
}

TEST_F(UtilitiesTest, GameTimeActionsStandStillAtTimeScaleZeroAndUnscaledOnesEndOnTime) {
  engine::Time::SetTimeScale(0.0f);
  std::vector<Call> unscaled;
  host->StartInUpdate = [&](Host& h) {
    handle = StaticUtilities::TimedAction(h, 0.5f, With(), nullptr, Finish());
    StaticUtilities::TimedActionUnscaled(h, 0.5f, nullptr, nullptr,
                                         [&] { unscaled.push_back({Frame(), "finish"}); });
  };
  Step(12, 0.125);
  // Four frames of 0.125 s fill the 0.5 s, and the finish comes in the frame after them, at +4,
  // although the time scale is 0.
  EXPECT_EQ(unscaled, (std::vector<Call>{{4, "finish"}}));
  ASSERT_EQ(calls.size(), 12u);
  // The frame is copied from the call itself, so this compares the kind and the progress, which
  // must stay 0.
  for (auto& c : calls) EXPECT_EQ(c, (Call{c.frame, "with", 0.0f}));
  EXPECT_TRUE(handle.IsRunning());
}

TEST_F(UtilitiesTest, APreciseActionHasNoFinishAndEndsAfterOne) {
  host->StartInUpdate = [&](Host& h) { handle = StaticUtilities::TimedPreciseAction(h, 0.5f, With()); };
  Step(6, 0.3);
  // 0.3 / 0.5 gives 0.6, then 1.2 beyond the end, then one exact 1.0. The remaining three frames
  // add nothing.
  EXPECT_EQ(calls, (std::vector<Call>{{0, "with", 0.6f}, {1, "with", 1.2f}, {2, "with", 1.0f}}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(UtilitiesTest, AFrameActionFinishesThatManyFramesLater) {
  struct Case {
    int frames;
    long finishFrame;
  } cases[] = {
      {3, 3},
      {1, 1},
      // At once, inside the starter call.
      {0, 0},
      {-2, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.frames);
    calls.clear();
    bool finishedInStarter = false;
    host->StartInUpdate = [&](Host& h) {
      StaticUtilities::TimedActionFrames(h, c.frames, Finish());
      // Read while the starter is still running, so it tells a finish made inside the call from
      // one made later in the same frame.
      finishedInStarter = !calls.empty();
    };
    Step(5);
    EXPECT_EQ(calls, (std::vector<Call>{{c.finishFrame, "finish"}}));
    EXPECT_EQ(finishedInStarter, c.finishFrame == 0);
  }
}

TEST_F(UtilitiesTest, AnActionEndedEarlyCallsNothingMore) {
  struct Case {
    const char* what;
    // The functions capture the fixture, not the host or handle, so they act on the ones the loop
    // has just created.
    std::function<void()> end;
  } cases[] = {
      {"the host is deactivated", [this] { host->GetGameObject().SetActive(false); }},
      {"the host is destroyed", [this] { engine::Destroy(host->GetGameObject()); }},
      {"it is stopped through its handle", [this] { host->StopRoutine(handle); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A case may leave its host inactive or destroyed, so the next one needs a new host to run
    // Update.
    host = engine::GameObject::Create("Host")->AddComponent<Host>();
    calls.clear();
    host->StartInUpdate = [&](Host& h) { handle = StaticUtilities::TimedAction(h, 0.5f, With(), nullptr, Finish()); };
    Step(2, 0.125);
    c.end();
    Step(6, 0.125);
    // The two calls are the progress values 0.25 and 0.5. Left running, the action would have
    // added 0.75, 1.0, the closing 1.0 and the finish within the six further frames.
    EXPECT_EQ(calls.size(), 2u);
  }
}

TEST_F(UtilitiesTest, AnExceptionInACallbackEndsTheAction) {
  int calledAfter = 0;
  host->StartInUpdate = [&](Host& h) {
    handle = StaticUtilities::TimedAction(
        h, 0.5f,
        [&](float t) {
          // Reached in the second frame, where 0.25 / 0.5 gives 0.5.
          if (t >= 0.5f) throw std::runtime_error("bad callback");
        },
        [&] { ++calledAfter; }, Finish());
  };
  Step(8, 0.125);
  // The without-time callback runs before the throwing one in its frame, so it is counted in both
  // frames and then no more.
  EXPECT_EQ(calledAfter, 2);
  // This test's own with-time callback records nothing, so an empty list means that the finish was
  // not called.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(engine::Log::Contains("bad callback"));
}

TEST(UtilitiesCloneTest, ACloneIsADeepCopyOfTheStoredFields) {
  Progress::Game source;
  source.Cars = {true, false};
  source.UserName = "Kim";
  source.Coins = 12;
  Progress::Game copy = Utilities::Clone(source);
  EXPECT_EQ(copy.UserName, "Kim");
  EXPECT_EQ(copy.Coins, 12);
  // Changing the copy's list after cloning shows that the two records do not share it.
  copy.Cars.Add(true);
  EXPECT_EQ(source.Cars.Count(), 2);
  // Comparing the serialized texts covers the stored fields without naming them one by one.
  EXPECT_EQ(XML::Serialize(Utilities::Clone(source)), XML::Serialize(source));
}

}  // namespace
}  // namespace game
