// The order in which a frame's passes visit behaviours, and what a behaviour enabled, disabled,
// added or destroyed during a pass gets from that same pass.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace engine::testing {
namespace {

std::vector<std::string> calls;

// Records "Object.Hook" for the hooks its class overrides, then runs what `on` holds for the
// hook, once.
struct Probe : Behaviour {
  std::map<std::string, std::function<void()>> on;
  void Record(const std::string& hook) {
    calls.push_back(Name() + "." + hook);
    if (auto it = on.find(hook); it != on.end()) {
      auto action = std::move(it->second);
      on.erase(it);
      action();
    }
  }
};
struct Every : Probe {
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
};
struct UpdateOnly : Probe {
  void Update() override { Record("Update"); }
};
struct LateAndFixed : Probe {
  void FixedUpdate() override { Record("FixedUpdate"); }
  void LateUpdate() override { Record("LateUpdate"); }
};
struct Quiet : Probe {};
// Overrides nothing itself: the hook it inherits still runs.
struct InheritsUpdate : UpdateOnly {};

template <class T = Every>
Ref<T> Make(const std::string& name, bool active = true) {
  auto go = GameObject::Create(name);
  go->SetActive(active);
  return go->AddComponent<T>();
}

// A quarter step: the few frames of a case add up to no fixed step. A whole one: one step each.
constexpr double NO_STEP = 0.005;
constexpr double ONE_STEP = 0.02;

using Calls = std::vector<std::string>;

struct HookOrderCase {
  const char* name;
  // Sets up, runs frames before `calls` is cleared, then the frames whose calls count.
  std::function<void(EngineFixture&)> act;
  Calls expected;
};

class HookOrderTest : public EngineFixture, public ::testing::WithParamInterface<HookOrderCase> {};

TEST_P(HookOrderTest, PassesVisitInCreationOrder) {
  LoadNow("Level");
  calls.clear();
  GetParam().act(*this);
  EXPECT_EQ(calls, GetParam().expected);
}

const HookOrderCase CASES[] = {
    // Each pass visits the behaviours that have the hook, in creation order; one without a
    // Start of its own is started all the same.
    {"MixedHooks",
     [](EngineFixture& f) {
       Make<Every>("A");
       Make<UpdateOnly>("B");
       Make<LateAndFixed>("C");
       Make<Quiet>("D");
       Make<InheritsUpdate>("E");
       f.Step(1, NO_STEP);
       f.Step(1, ONE_STEP);
     },
     {"A.Start", "A.Update", "B.Update", "E.Update", "A.LateUpdate", "C.LateUpdate",
      "A.FixedUpdate", "C.FixedUpdate", "A.Update", "B.Update", "E.Update", "A.LateUpdate", "C.LateUpdate"}},
    // An object activated after others keeps the place of its creation.
    {"ActivatedLater",
     [](EngineFixture& f) {
       auto x = Make<Every>("X", false);
       Make<UpdateOnly>("Y");
       f.Step(1, NO_STEP);
       x->GetGameObject().SetActive(true);
       f.Step(1, NO_STEP);
     },
     {"Y.Update", "X.Start", "X.Update", "Y.Update", "X.LateUpdate"}},
    // A copy's behaviours come after every behaviour that existed before it.
    {"CopiedLater",
     [](EngineFixture& f) {
       auto original = Make<UpdateOnly>("O");
       Make<UpdateOnly>("P");
       f.Step(1, NO_STEP);
       calls.clear();
       Instantiate(original->GetGameObject())->SetName("Q");
       f.Step(1, NO_STEP);
     },
     {"O.Update", "P.Update", "Q.Update"}},
    // The destroyed leave the lists without disturbing the order of the rest or of newcomers.
    {"DestroyedThenCreated",
     [](EngineFixture& f) {
       Make<UpdateOnly>("A");
       auto b = Make<UpdateOnly>("B");
       Make<UpdateOnly>("C");
       Destroy(b->GetGameObject());
       f.Step(1, NO_STEP);
       Make<UpdateOnly>("D");
       f.Step(1, NO_STEP);
     },
     {"A.Update", "C.Update", "A.Update", "C.Update", "D.Update"}},
    // Enabled during a pass: a behaviour after the one enabling it runs in that pass, one
    // before it waits for the next pass.
    {"EnabledDuringUpdate",
     [](EngineFixture& f) {
       auto a = Make("A");
       auto b = Make("B");
       auto c = Make("C");
       f.Step(1, NO_STEP);
       a->SetEnabled(false);
       c->SetEnabled(false);
       b->on["Update"] = [a, c] {
         a->SetEnabled(true);
         c->SetEnabled(true);
       };
       calls.clear();
       f.Step(1, NO_STEP);
     },
     {"B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
    // The same for the first Start: enabled by a later Start, an earlier behaviour starts in
    // the next frame and misses this frame's Update.
    {"EnabledDuringStart",
     [](EngineFixture& f) {
       auto a = Make<Every>("A");
       auto b = Make<Every>("B");
       auto c = Make<Every>("C");
       a->SetEnabled(false);
       c->SetEnabled(false);
       b->on["Start"] = [a, c] {
         a->SetEnabled(true);
         c->SetEnabled(true);
       };
       f.Step(2, NO_STEP);
     },
     {"B.Start", "C.Start", "B.Update", "C.Update", "B.LateUpdate", "C.LateUpdate",
      "A.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
    // Disabled or destroyed by an earlier behaviour, or destroying itself: skipped from then on.
    {"DisabledOrDestroyedDuringAPass",
     [](EngineFixture& f) {
       auto a = Make("A");
       auto b = Make("B");
       auto c = Make("C");
       auto d = Make("D");
       f.Step(1, NO_STEP);
       a->on["Update"] = [b, c] {
         b->SetEnabled(false);
         Destroy(c->GetGameObject());
       };
       d->on["Update"] = [d] { Destroy(*d); };
       calls.clear();
       f.Step(1, NO_STEP);
     },
     {"A.Update", "D.Update", "A.LateUpdate"}},
    // Added during a fixed step: started in the same frame. Added during Update: started in
    // the next one.
    {"AddedDuringFixedStepAndUpdate",
     [](EngineFixture& f) {
       auto a = Make("A");
       f.Step(1, ONE_STEP);
       a->on["FixedUpdate"] = [] { Make("F"); };
       a->on["Update"] = [] { Make("U"); };
       calls.clear();
       f.Step(1, ONE_STEP);
       f.Step(1, NO_STEP);
     },
     {"A.FixedUpdate", "F.Start", "A.Update", "F.Update", "A.LateUpdate", "F.LateUpdate",
      "U.Start", "A.Update", "F.Update", "U.Update", "A.LateUpdate", "F.LateUpdate", "U.LateUpdate"}},
    // Added during the Start pass: not started by it, so nothing more in that frame.
    {"AddedDuringStart",
     [](EngineFixture& f) {
       auto s = Make("S");
       s->on["Start"] = [] { Make("T"); };
       f.Step(2, NO_STEP);
     },
     {"S.Start", "S.Update", "S.LateUpdate", "T.Start", "S.Update", "T.Update", "S.LateUpdate", "T.LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HookOrderTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
