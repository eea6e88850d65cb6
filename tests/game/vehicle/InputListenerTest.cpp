// Listeners of the pointer's start and finish events: what they see of presses and releases,
// subscription exactly while enabled, and the pressed state kept while disabled.
#include <vector>

#include "engine/core/EngineFixture.h"
#include "game/vehicle/InputListener.h"
#include "game/vehicle/InputManager.h"

namespace game {
namespace {

class RecordingListener : public InputListener {
 public:
  std::vector<bool> Changes;
  void OnInputChanged(bool isInput) override { Changes.push_back(isInput); }
};

struct PointerFrame {
  bool down, held, up;
  int touches;
};

struct EventCase {
  const char* what;
  std::vector<PointerFrame> frames;
  std::vector<bool> changes;
};

class InputListenerTest : public engine::testing::EngineFixture, public ::testing::WithParamInterface<EventCase> {
 protected:
  InputListenerTest() {
    LoadNow("Level");
    listener = engine::GameObject::Create("Listener")->AddComponent<RecordingListener>();
  }

  void Run(const PointerFrame& frame) {
    nextInput.pointerWentDown = frame.down;
    nextInput.pointerHeld = frame.held;
    nextInput.pointerWentUp = frame.up;
    nextInput.touches.assign(static_cast<size_t>(frame.touches), engine::Touch{});
    Step();
  }
  void Reenable() {
    listener->SetEnabled(false);
    listener->SetEnabled(true);
  }

  engine::Ref<RecordingListener> listener;
};

TEST_P(InputListenerTest, SeesEachStartAndFinishInOrder) {
  for (const PointerFrame& frame : GetParam().frames) Run(frame);
  EXPECT_EQ(listener->Changes, GetParam().changes);
  EXPECT_EQ(listener->IsInput(), !GetParam().changes.empty() && GetParam().changes.back());
}

INSTANTIATE_TEST_SUITE_P(Frames, InputListenerTest,
                         ::testing::Values(
                             // The start event comes first, so the listener ends released.
                             EventCase{"PressAndReleaseInOneFrame", {{true, false, true, 0}}, {true, false}},
                             EventCase{"PressHoldRelease",
                                       {{true, true, false, 1}, {false, true, false, 1}, {false, false, true, 0}},
                                       {true, false}},
                             // The platform reports one touch only: a second finger is no press.
                             EventCase{"ASecondTouchWhileTheFirstIsHeld",
                                       {{true, true, false, 1}, {false, true, false, 2}, {false, true, false, 2}},
                                       {true}}),
                         [](const auto& info) { return info.param.what; });

TEST_F(InputListenerTest, ReenabledThreeTimesItHearsOnePressOnce) {
  for (int i = 0; i < 3; ++i) Reenable();
  Run({true, true, false, 1});
  EXPECT_EQ(listener->Changes, std::vector<bool>{true});
  // The manager's own empty handler and this listener's.
  EXPECT_EQ(InputManager::Instance()->OnInputStartedAct.Count(), 2);
}

TEST_F(InputListenerTest, DisabledWhileHeldItStaysPressedUntilEnabledAndReleased) {
  Run({true, true, false, 1});
  listener->SetEnabled(false);
  Run({false, false, true, 0});
  EXPECT_TRUE(listener->IsInput());
  listener->SetEnabled(true);
  EXPECT_TRUE(listener->IsInput());
  Run({true, false, true, 0});
  EXPECT_FALSE(listener->IsInput());
  EXPECT_EQ(listener->Changes, (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace game
