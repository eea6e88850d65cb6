// The events of a steady frame take no heap block once the lists they use have grown: a new
// contact's notifications (collision and trigger entry) and a press, a hold and a release over
// a button. Each test plays its events once to warm up, then counts them played again; the
// input of each frame is made before its count starts.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

struct EntryCount : Behaviour {
  void OnCollisionEnter(const Collision&) override { ++Collisions; }
  void OnTriggerEnter(Collider&) override { ++Triggers; }
  int Collisions = 0;
  int Triggers = 0;
};

class ContactAllocationTest : public PhysicsFixture {};

TEST_F(ContactAllocationTest, ANewContactsNotificationsTakeNoHeapBlock) {
  auto ground = StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto counts = ground->AddComponent<EntryCount>();
  Trigger("Gate", {0, 2, 0}, {4, 0.5f, 4})->AddComponent<EntryCount>();
  auto box = DynamicBox("Box", {0, 4, 0}, {1, 1, 1});
  auto boxCounts = box->AddComponent<EntryCount>();
  // Lifted above the gate and let fall: through the gate, onto the ground.
  auto drop = [&] {
    box->GetTransform().SetPosition({0, 4, 0});
    box->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Run(1.5);
  };
  drop();
  ASSERT_EQ(counts->Collisions, 1);
  ASSERT_EQ(boxCounts->Triggers, 1);

  AllocationCount before = AllocationsSoFar();
  for (int i = 0; i < 3; ++i) drop();
  AllocationCount taken = AllocationsSoFar() - before;
  EXPECT_EQ(counts->Collisions, 4);
  EXPECT_EQ(boxCounts->Triggers, 4);
  EXPECT_EQ(taken.Allocations, 0);
  EXPECT_EQ(taken.Frees, 0);
}

class PointerAllocationTest : public UiFixture {
 protected:
  // One frame of the pointer at `pixel`, counted from after its input is made.
  void Frame(glm::vec2 pixel, bool down, bool up, TouchPhase phase) {
    held = (held || down) && !up;
    nextInput.pointerPosition = pixel;
    nextInput.pointerHeld = held || up;
    nextInput.pointerWentDown = down;
    nextInput.pointerWentUp = up;
    nextInput.touches.assign(1, Touch{0, pixel, {}, phase});
    engine.GetInput().Feed(nextInput);
    AllocationCount before = AllocationsSoFar();
    engine.RunFrame(1.0 / 60.0);
    taken.Allocations += (AllocationsSoFar() - before).Allocations;
    taken.Frees += (AllocationsSoFar() - before).Frees;
  }
  // Over the button from outside it, pressed, held, released (a click), and off it again.
  void PressCycle(glm::vec2 on, glm::vec2 off) {
    Frame(off, false, false, TouchPhase::Moved);
    Frame(on, false, false, TouchPhase::Moved);
    Frame(on, true, false, TouchPhase::Began);
    Frame(on + glm::vec2(2.0f), false, false, TouchPhase::Moved);
    Frame(on, false, true, TouchPhase::Ended);
    Frame(off, false, false, TouchPhase::Moved);
  }

  AllocationCount taken;
};

TEST_F(PointerAllocationTest, HoverPressAndClickOverAButtonTakeNoHeapBlock) {
  int clicks = 0;
  auto button = ButtonAt("Button", {0, 0}, {200, 100});
  button->OnClick().Add([&clicks] { ++clicks; });
  glm::vec2 on = Pixel({0, 0}), off = Pixel({0, 600});
  PressCycle(on, off);
  ASSERT_EQ(clicks, 1);

  taken = {};
  PressCycle(on, off);
  PressCycle(on, off);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(taken.Allocations, 0);
  EXPECT_EQ(taken.Frees, 0);
}

}  // namespace
}  // namespace engine::testing
