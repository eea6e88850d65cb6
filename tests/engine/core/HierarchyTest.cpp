// Error isolation, copies of object trees, searching, transforms.
#include <glm/gtc/epsilon.hpp>

#include "EngineFixture.h"
#include "engine/core/List.h"

namespace engine::testing {
namespace {

class HierarchyTest : public EngineFixture {
 protected:
  // Loads an empty scene first, for the objects the tests create.
  void SetUp() override { LoadNow("Level"); }
};

// One field changes by running and the other is set by hand, so a copy can be checked for both
// kinds of state.
struct Counter : Behaviour {
  int updates = 0;
  int value = 0;
  void Update() override { ++updates; }
};

struct Thrower : Behaviour {
  void Update() override { throw std::runtime_error("bad data"); }
};

TEST_F(HierarchyTest, AnExceptionInOneBehaviourDoesNotStopTheOthers) {
  auto first = GameObject::Create("First")->AddComponent<Counter>();
  // Created between the two counters, so the last one is updated after the throw in the same pass.
  GameObject::Create("Broken")->AddComponent<Thrower>();
  auto last = GameObject::Create("Last")->AddComponent<Counter>();
  Step(3);
  EXPECT_EQ(first->updates, 3);
  EXPECT_EQ(last->updates, 3);
  // One entry a frame: a behaviour that throws isn't switched off, and is called again in the next
  // frame.
  EXPECT_EQ(Log::CountContaining("Exception in Update of Broken: bad data"), 3);
  EXPECT_EQ(Log::Entries().back().level, LogLevel::Error);
}

TEST_F(HierarchyTest, ACopyOfATreeCopiesComponentsAndRunsOnItsOwn) {
  auto original = GameObject::Create("Crate");
  original->SetTag("Cargo");
  auto child = GameObject::Create("Lid");
  child->GetTransform().SetParent(&original->GetTransform());
  child->GetTransform().SetLocalPosition({0, 1, 0});
  auto counter = child->AddComponent<Counter>();
  counter->value = 42;
  // Lets the original run before it is copied, so its update count is no longer zero.
  Step(2);

  auto copy = Instantiate(*original);
  EXPECT_EQ(copy->Name(), "Crate(Clone)");
  EXPECT_EQ(copy->Tag(), "Cargo");
  Transform* lid = copy->GetTransform().Find("Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(lid->LocalPosition(), glm::vec3(0, 1, 0));
  auto copied = lid->GetGameObject().GetComponent<Counter>();
  ASSERT_TRUE(copied);
  // Fields are copied; the copy then runs on its own.
  EXPECT_EQ(copied->value, 42);
  // The count comes over as it stood, and the copy goes on from 2 to 3 in the next step instead of
  // starting from zero.
  EXPECT_EQ(copied->updates, 2);
  copied->value = 1;
  Step();
  EXPECT_EQ(copied->updates, 3);
  // Writing 1 to the copy hasn't reached the original, so the two share no component.
  EXPECT_EQ(counter->value, 42);
}

TEST_F(HierarchyTest, FindObjectOfTypeSkipsInactiveObjects) {
  auto hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Counter>();
  hidden->SetActive(false);
  EXPECT_FALSE(FindObjectOfType<Counter>());
  auto shown = GameObject::Create("Shown")->AddComponent<Counter>();
  // The hidden counter was created first and still exists; the search passes over it to the active
  // one.
  EXPECT_TRUE(FindObjectOfType<Counter>() == shown);
}

TEST_F(HierarchyTest, WorldPoseFollowsTheParentAndSurvivesReparenting) {
  auto parent = GameObject::Create("Car");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetRotation(Euler(0, 90, 0));
  auto child = GameObject::Create("Hitch");
  // The world pose isn't kept here, and the local position is set afterwards. 2 behind a parent at
  // x = 10 that faces +x is x = 8.
  child->GetTransform().SetParent(&parent->GetTransform(), false);
  child->GetTransform().SetLocalPosition({0, 0, -2});
  // Facing +x after a right turn: "behind" is towards -x.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child->GetTransform().Position(), glm::vec3(8, 0, 0), 1e-5f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(parent->GetTransform().Right(), glm::vec3(0, 0, -1), 1e-5f)));
  // Detaching keeps the world pose by default, so the child stays at x = 8 and its local position
  // becomes its world position.
  child->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child->GetTransform().Position(), glm::vec3(8, 0, 0), 1e-5f)));
  // The only child has just been detached, so even index 0 is out of range and raises an error
  // instead of returning null.
  EXPECT_THROW(parent->GetTransform().GetChild(0), IndexError);
}

TEST_F(HierarchyTest, CheckedListsRaiseOnABadIndex) {
  List<int> list{1, 2, 3};
  EXPECT_EQ(list[2], 3);
  EXPECT_THROW(list[3], IndexError);
  // A negative index raises the same error as one past the end.
  EXPECT_THROW(list[-1], IndexError);
  List<bool> owned{true, false};
  // Assigning through the index has to change the stored element, also for bool, where a standard
  // vector would hand out a proxy object.
  owned[1] = true;
  EXPECT_TRUE(owned[1]);
  EXPECT_THROW(owned[2], IndexError);
}

}  // namespace
}  // namespace engine::testing
