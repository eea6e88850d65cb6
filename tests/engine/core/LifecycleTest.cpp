// The order of behaviour hooks across creation, activation changes and destruction.
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace engine::testing {
namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
 public:
  void Awake() override { calls.push_back("Awake"); }
  void OnEnable() override { calls.push_back("OnEnable"); }
  void Start() override { calls.push_back("Start"); }
  void Update() override { calls.push_back("Update"); }
  void LateUpdate() override { calls.push_back("LateUpdate"); }
  void FixedUpdate() override { calls.push_back("FixedUpdate"); }
  void OnDisable() override { calls.push_back("OnDisable"); }
  void OnDestroy() override { calls.push_back("OnDestroy"); }
};

using Calls = std::vector<std::string>;

struct LifecycleCase {
  const char* name;
  std::function<void(EngineFixture&)> act;
  Calls expected;
};

class LifecycleTest : public EngineFixture, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, HooksRunInOrder) {
  LoadNow("Level");
  calls.clear();
  GetParam().act(*this);
  EXPECT_EQ(calls, GetParam().expected);
}

// Frames of 0.01 s: half a fixed step, so fixed steps fall on every second frame.
constexpr double HALF_STEP = 0.01;

const LifecycleCase CASES[] = {
    // Added to an active object: creation and enable at once, Start before the first Update.
    {"AddToActive",
     [](EngineFixture& f) {
       auto go = GameObject::Create("A");
       go->AddComponent<Recorder>();
       calls.push_back("|");
       f.Step(1, HALF_STEP);
     },
     {"Awake", "OnEnable", "|", "Start", "Update", "LateUpdate"}},
    // On an inactive object nothing runs until the first activation.
    {"AddToInactiveThenActivate",
     [](EngineFixture& f) {
       auto go = GameObject::Create("A");
       go->SetActive(false);
       go->AddComponent<Recorder>();
       f.Step(1, HALF_STEP);
       calls.push_back("|");
       go->SetActive(true);
     },
     {"|", "Awake", "OnEnable"}},
    // A child under an inactive parent wakes with the parent.
    {"InactiveParent",
     [](EngineFixture&) {
       auto parent = GameObject::Create("P");
       parent->SetActive(false);
       auto child = GameObject::Create("C");
       child->GetTransform().SetParent(&parent->GetTransform());
       child->AddComponent<Recorder>();
       calls.push_back("|");
       parent->SetActive(true);
       parent->SetActive(false);
     },
     {"|", "Awake", "OnEnable", "OnDisable"}},
    // FixedUpdate runs only for started behaviours, before Update.
    {"FixedStepOrder",
     [](EngineFixture& f) {
       GameObject::Create("A")->AddComponent<Recorder>();
       f.Step(1, 0.02);
       calls.push_back("|");
       f.Step(1, 0.02);
     },
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "|", "FixedUpdate", "Update", "LateUpdate"}},
    // Disabling the component skips Update and runs OnDisable once; re-enabling runs OnEnable.
    {"DisableEnable",
     [](EngineFixture& f) {
       auto r = GameObject::Create("A")->AddComponent<Recorder>();
       f.Step(1, HALF_STEP);
       calls.clear();
       r->SetEnabled(false);
       r->SetEnabled(false);
       f.Step(1, HALF_STEP);
       r->SetEnabled(true);
     },
     {"OnDisable", "OnEnable"}},
    // Destruction waits for the end of the frame; disable comes before destroy.
    {"Destroy",
     [](EngineFixture& f) {
       auto go = GameObject::Create("A");
       go->AddComponent<Recorder>();
       f.Step(1, HALF_STEP);
       calls.clear();
       Destroy(*go);
       calls.push_back("|");
       f.Step(1, HALF_STEP);
     },
     {"|", "OnDisable", "OnDestroy"}},
    // A destroyed inactive object that never woke runs no hook at all.
    {"DestroyNeverActivated",
     [](EngineFixture& f) {
       auto go = GameObject::Create("A");
       go->SetActive(false);
       go->AddComponent<Recorder>();
       Destroy(*go);
       f.Step(1, HALF_STEP);
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class LifecycleDeferralTest : public EngineFixture {};

// Objects built into a scene wake up only once the whole scene exists, so a behaviour's
// creation step sees the references the builder set after adding it.
TEST_F(LifecycleDeferralTest, SceneBuilderCompletesBeforeCreationSteps) {
  struct Reader : Behaviour {
    int seen = -1;
    int value = 0;
    void Awake() override { seen = value; }
  };
  Ref<Reader> reader;
  LoadNow("Level", [&](Scene&) {
    reader = GameObject::Create("R")->AddComponent<Reader>();
    reader->value = 7;
  });
  EXPECT_EQ(reader->seen, 7);
}

}  // namespace
}  // namespace engine::testing
