// Ray tests with layer masks, and the contact and trigger notifications of the physics step.
#include <functional>
#include <stdexcept>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"

namespace engine::testing {
namespace {

using PhysicsWorldTest = PhysicsFixture;

struct RayCase {
  const char* name;
  uint32_t mask;
  const char* expected;  // name of the object hit, or "" for none
};

class RaycastTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, NearestColliderOnTheMaskedLayersIgnoringTriggers) {
  Layers::Define(8, "Obstacle");
  // Down a column from y = 10: a trigger, a box on "Obstacle", a box on "Default", the floor.
  Trigger("Trigger", {0, 8, 0}, {2, 1, 2});
  StaticBox("Obstacle", {0, 6, 0}, {2, 1, 2})->SetLayer(Layers::NameToLayer("Obstacle"));
  StaticBox("Crate", {0, 4, 0}, {2, 1, 2});
  StaticBox("Ignored", {0, 2, 0}, {2, 1, 2})->SetLayer(Layers::IGNORE_RAYCAST);
  RaycastHit hit = World().Raycast({0, 10, 0}, {0, -1, 0}, 50, GetParam().mask);
  std::string expected = GetParam().expected;
  ASSERT_EQ(bool(hit), !expected.empty());
  if (!hit) return;
  EXPECT_EQ(hit.HitCollider->Name(), expected);
  EXPECT_EQ(hit.Normal, glm::vec3(0, 1, 0));
  EXPECT_NEAR(hit.Point.y, hit.HitCollider->GetTransform().Position().y + 0.5f, 1e-4f);
  EXPECT_NEAR(hit.Distance, 10.0f - hit.Point.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastTest,
    ::testing::Values(
        // The default mask sees every layer but "Ignore Raycast"; the trigger is passed through.
        RayCase{"Default", Layers::DEFAULT_RAYCAST, "Obstacle"},
        // Only "Obstacle".
        RayCase{"ObstacleOnly", 1u << 8, "Obstacle"},
        // Only "Default": the obstacle above is skipped.
        RayCase{"DefaultOnly", 1u << Layers::DEFAULT, "Crate"},
        // Only "Ignore Raycast" itself.
        RayCase{"IgnoreRaycastOnly", 1u << Layers::IGNORE_RAYCAST, "Ignored"},
        // No layer at all.
        RayCase{"Nothing", 0u, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, RayStopsAtItsMaximumDistance) {
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}, 9.9f));
  EXPECT_TRUE(World().Raycast({0, 10, 0}, {0, -2, 0}, 10.1f));
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, 0, 0}, 100));
}

TEST_F(PhysicsWorldTest, RaySeesAColliderMovedThisFrame) {
  auto box = StaticBox("Box", {0, 0, 0}, {1, 1, 1});
  Step(1, STEP);
  box->GetTransform().SetPosition({10, 0, 0});
  EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10));
  EXPECT_TRUE(World().Raycast({10, 5, 0}, {0, -1, 0}, 10));
}

// A ray between two moves of the world sees a collider where its object is now, whatever moved
// it: its own transform, a parent, a grandparent, a new parent.
TEST_F(PhysicsWorldTest, RaySeesAColliderWhereverATransformAboveItMovedIt) {
  auto top = GameObject::Create("Top");
  auto middle = GameObject::Create("Middle");
  middle->GetTransform().SetParent(&top->GetTransform());
  auto box = StaticBox("Box", {0, 0, 0}, {1, 1, 1});
  box->GetTransform().SetParent(&middle->GetTransform());
  auto elsewhere = GameObject::Create("Elsewhere");
  elsewhere->GetTransform().SetPosition({0, 0, 40});
  struct Case {
    const char* what;
    std::function<void()> move;
    glm::vec3 at;  // where the box is afterwards
  } cases[] = {
      {"nothing moved", [] {}, {0, 0, 0}},
      {"the parent", [&] { middle->GetTransform().SetLocalPosition({10, 0, 0}); }, {10, 0, 0}},
      {"the grandparent", [&] { top->GetTransform().SetLocalPosition({0, 0, 20}); }, {10, 0, 20}},
      {"the grandparent turned", [&] { top->GetTransform().SetLocalRotation(Euler(0, 180, 0)); }, {-10, 0, 20}},
      {"a new parent", [&] { box->GetTransform().SetParent(&elsewhere->GetTransform(), false); }, {0, 0, 40}},
      {"its own transform", [&] { box->GetTransform().SetLocalPosition({5, 0, 0}); }, {5, 0, 40}},
  };
  for (const Case& c : cases) {
    c.move();
    RaycastHit hit = World().Raycast(c.at + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit.HitCollider->Name(), "Box") << c.what;
    Step(1, STEP);
  }
}

TEST_F(PhysicsWorldTest, RayNamesTheBodyOfACompoundChild) {
  auto car = GameObject::Create("Car");
  auto body = car->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  auto part = GameObject::Create("Part");
  part->GetTransform().SetParent(&car->GetTransform());
  part->GetTransform().SetLocalPosition({3, 0, 0});
  part->AddComponent<BoxCollider>();
  RaycastHit hit = World().Raycast({3, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.HitCollider->Name(), "Part");
  EXPECT_EQ(hit.HitRigidbody, body);
}

// A static box carried back and forth through a trigger by game code, with no rigid body.
class TriggerCrossing : public PhysicsFixture {
 public:
  TriggerCrossing() {
    trigger = Trigger("Gate", {0, 0, 0}, {2, 2, 2});
    gateLog = trigger->AddComponent<ContactLog>();
    mover = StaticBox("Mover", {-5, 0, 0}, {1, 1, 1});
    moverLog = mover->AddComponent<ContactLog>();
  }
  void MoveTo(float x) {
    mover->GetTransform().SetPosition({x, 0, 0});
    Run(0.1);
  }
  Ref<GameObject> trigger, mover;
  Ref<ContactLog> gateLog, moverLog;
};

TEST_F(TriggerCrossing, EnterFiresOncePerEntryAndAgainAfterLeaving) {
  MoveTo(-1);
  MoveTo(0);
  MoveTo(0.5f);
  EXPECT_EQ(gateLog->Entries, std::vector<std::string>{"trigger:Mover"});
  EXPECT_EQ(moverLog->Entries, std::vector<std::string>{"trigger:Gate"});
  MoveTo(5);
  MoveTo(0);
  EXPECT_EQ(gateLog->Entries, (std::vector<std::string>{"trigger:Mover", "trigger:Mover"}));
}

TEST_F(TriggerCrossing, DisabledReceiverHearsNothingAndAnInactiveTriggerSeesNothing) {
  gateLog->SetEnabled(false);
  MoveTo(0);
  EXPECT_TRUE(gateLog->Entries.empty());
  EXPECT_EQ(moverLog->Entries.size(), 1u);
  MoveTo(5);
  trigger->SetActive(false);
  MoveTo(0);
  EXPECT_EQ(moverLog->Entries.size(), 1u);
}

TEST_F(TriggerCrossing, TriggerThatSwitchesItselfOffFiresOnce) {
  struct OneShot : Behaviour {
    int Count = 0;
    void OnTriggerEnter(Collider&) override {
      ++Count;
      GetGameObject().SetActive(false);
    }
  };
  auto shot = trigger->AddComponent<OneShot>();
  auto second = StaticBox("Second", {0.3f, 0, 0}, {1, 1, 1});
  MoveTo(-0.3f);
  EXPECT_EQ(shot->Count, 1);
  EXPECT_FALSE(trigger->ActiveSelf());
}

// Neither moves while the box rests in the gate, so the step does not look at the pair again;
// switched off and on where it stands, the box is a new pair and enters again.
TEST_F(TriggerCrossing, ABoxRestingInsideIsEnteredOnceAndAgainWhenSwitchedBackOn) {
  MoveTo(0);
  Run(1);
  EXPECT_EQ(gateLog->Entries, std::vector<std::string>{"trigger:Mover"});
  mover->SetActive(false);
  Run(0.1);
  mover->SetActive(true);
  Run(0.1);
  EXPECT_EQ(gateLog->Entries, (std::vector<std::string>{"trigger:Mover", "trigger:Mover"}));
  MoveTo(0.2f);
  MoveTo(5);
  MoveTo(0);
  EXPECT_EQ(gateLog->Entries.size(), 3u);
}

// A gate turned by 45 degrees reaches past its corners' bounds: the corner box pairs with it
// untouched until the gate moves, while rods through it rest touching. The move is seen in
// every pair of the gate, whichever Bullet looks at first.
TEST_F(PhysicsWorldTest, ATriggerMovedAmongRestingNeighboursSeesEachPairAfresh) {
  auto gate = Trigger("Gate", {0, 0, 0}, {2, 2, 2});
  gate->GetTransform().SetRotation(Euler(0, 45, 0));
  auto log = gate->AddComponent<ContactLog>();
  for (int i = 0; i < 4; ++i) StaticBox("Rod", {0, -0.6f + 0.4f * i, 0}, {0.2f, 0.2f, 6});
  StaticBox("Corner", {1.5f, 0, 1.5f}, {1, 1, 1});
  Run(0.5);
  EXPECT_EQ(log->Entries, std::vector<std::string>(4, "trigger:Rod"));
  gate->GetTransform().SetPosition({0.5f, 0, 0.5f});
  Run(0.5);
  EXPECT_EQ(log->Entries.size(), 5u);
  EXPECT_EQ(log->Entries.back(), "trigger:Corner");
}

TEST_F(PhysicsWorldTest, FallingBodyEntersATriggerOnItsWay) {
  auto gate = Trigger("Gate", {0, 5, 0}, {4, 1, 4});
  auto log = gate->AddComponent<ContactLog>();
  DynamicBox("Ball", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
  Run(2);
  EXPECT_EQ(log->Entries, std::vector<std::string>{"trigger:Ball"});
}

TEST_F(PhysicsWorldTest, TriggerOnABodyIgnoresThatBodyAndMovesWithIt) {
  auto car = DynamicBox("Car", {0, 5, 0}, {2, 1, 4});
  auto body = car->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  auto sensor = GameObject::Create("Sensor");
  sensor->GetTransform().SetParent(&car->GetTransform(), false);
  auto volume = sensor->AddComponent<BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({3, 3, 6});
  auto log = sensor->AddComponent<ContactLog>();
  EXPECT_EQ(volume->AttachedRigidbody(), body);
  StaticBox("Post", {0, 5, 12}, {1, 1, 1});
  Run(0.5);
  EXPECT_TRUE(log->Entries.empty());
  body->SetVelocity({0, 0, 10});
  Run(1.5);
  EXPECT_EQ(log->Entries, std::vector<std::string>{"trigger:Post"});
}

TEST_F(PhysicsWorldTest, CollisionNamesTheOwnerOfTheOtherBody) {
  auto obstacle = StaticBox("Obstacle", {0, 0.5f, 0}, {1, 1, 1});
  auto obstacleLog = obstacle->AddComponent<ContactLog>();
  // A car whose collider sits on a child object.
  auto car = GameObject::Create("Car");
  car->GetTransform().SetPosition({-4, 0.5f, 0});
  auto body = car->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  auto carLog = car->AddComponent<ContactLog>();
  auto shell = GameObject::Create("Shell");
  shell->GetTransform().SetParent(&car->GetTransform());
  shell->GetTransform().SetLocalPosition({0, 0, 0});
  shell->AddComponent<BoxCollider>();
  auto shellLog = shell->AddComponent<ContactLog>();
  body->SetVelocity({4, 0, 0});
  Run(1.5);
  ASSERT_EQ(obstacleLog->Entries, std::vector<std::string>{"collision:Car"});
  EXPECT_EQ(obstacleLog->Last.OtherRigidbody, body);
  EXPECT_EQ(obstacleLog->Last.OtherCollider->Name(), "Shell");
  EXPECT_GT(obstacleLog->Last.RelativeVelocity.x, 3.0f);
  EXPECT_NEAR(obstacleLog->Last.Normal.x, 1.0f, 0.01f);
  // The car side hears it on the collider's object and on the body's object; a static
  // collider is its own "other object".
  EXPECT_EQ(shellLog->Entries, std::vector<std::string>{"collision:Obstacle"});
  EXPECT_EQ(carLog->Entries, std::vector<std::string>{"collision:Obstacle"});
  EXPECT_FALSE(carLog->Last.OtherRigidbody);
  EXPECT_EQ(carLog->Last.ThisCollider->Name(), "Shell");
}

TEST_F(PhysicsWorldTest, RestingContactIsReportedOnce) {
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto box = DynamicBox("Box", {0, 1, 0}, {1, 1, 1});
  auto log = box->AddComponent<ContactLog>();
  Run(5);
  EXPECT_EQ(log->Entries, std::vector<std::string>{"collision:Ground"});
}

TEST_F(PhysicsWorldTest, PairsAreReportedInArrivalOrderOneStepAtATime) {
  // Two boxes land on separate pads in the same step.
  auto padA = StaticBox("PadA", {-3, -0.5f, 0}, {2, 1, 2});
  auto padB = StaticBox("PadB", {3, -0.5f, 0}, {2, 1, 2});
  std::vector<std::string> order;
  struct Recorder : Behaviour {
    std::vector<std::string>* Order = nullptr;
    void OnCollisionEnter(const Collision& c) override { Order->push_back(Name() + ">" + c.OtherObject->Name()); }
  };
  padA->AddComponent<Recorder>()->Order = &order;
  padB->AddComponent<Recorder>()->Order = &order;
  DynamicBox("A", {-3, 2, 0}, {1, 1, 1});
  DynamicBox("B", {3, 2, 0}, {1, 1, 1});
  Run(2);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_NE(order[0], order[1]);
}

TEST_F(PhysicsWorldTest, ExceptionInAHandlerIsLoggedAndTheOthersStillRun) {
  struct Thrower : Behaviour {
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
  };
  auto ground = StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  ground->AddComponent<Thrower>();
  auto log = ground->AddComponent<ContactLog>();
  DynamicBox("Box", {0, 1, 0}, {1, 1, 1});
  Run(2);
  EXPECT_TRUE(Log::Contains("Exception in OnCollisionEnter of Ground: boom"));
  EXPECT_EQ(log->Entries, std::vector<std::string>{"collision:Box"});
}

TEST_F(PhysicsWorldTest, MovedStaticColliderPushesABody) {
  StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
  auto box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
  auto log = box->AddComponent<ContactLog>();
  auto pusher = StaticBox("Pusher", {-3, 0.5f, 0}, {1, 1, 3});
  Run(1);
  for (int i = 0; i < 100; ++i) {
    pusher->GetTransform().Translate({0.05f, 0, 0});
    Step(1, STEP);
  }
  EXPECT_GT(box->GetTransform().Position().x, 1.0f);
  EXPECT_EQ(log->Entries, (std::vector<std::string>{"collision:Ground", "collision:Pusher"}));
}

TEST_F(PhysicsWorldTest, EngineTearDownWithEverythingRegistered) {
  Floor(50);
  auto box = DynamicBox("Box", {0, 1, 0}, {1, 1, 1});
  Trigger("Gate", {0, 0, 0}, {2, 2, 2});
  Run(0.5);
  SUCCEED();
}

}  // namespace
}  // namespace engine::testing
