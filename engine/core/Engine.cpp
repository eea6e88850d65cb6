// The frame loop. One frame, in this exact order:
//   1. input        the platform's input for this frame becomes the Input state
//                   (fed by the runner just before RunFrame)
//   2. time         frame time capped at 1/3 s, scaled by the time scale; then every
//                   system's BeginFrame (the scores server's answers arrive, then the
//                   interface handles pointer events)
//   3. fixed steps  as many 0.02 s steps as the game time allows (none at time scale 0),
//                   each: FixedUpdate of started behaviours, then every system's FixedStep
//                   (the physics step, then its contact and trigger notifications in arrival
//                   order)
//   4. Start        of every enabled behaviour that has not started yet
//   5. Update
//   6. routines     every routine whose wait is over resumes
//   7. LateUpdate
//   8. real time    every system's RealTimeStep with the frame's real seconds, unscaled, so
//                   it goes on at time scale 0 (sound)
//   9. render       every system's Render (physics sets its clock, then the renderer draws)
//  10. destructions objects and components marked for destruction go
//  11. loading point queued scene loads, and loads those request, take effect
// Every step calls the systems in the order of SystemOrder (EngineSystem.h): scores,
// interface, physics, rendering, whichever of them was made first.
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Hierarchy.h"
#include "engine/core/Layers.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineSettings settings) : settings(std::move(settings)) {
  if (current) throw std::logic_error("only one engine may run at a time");
  current = this;
  time = std::make_unique<Time>();
  input = std::make_unique<Input>();
  layers = std::make_unique<Layers>();
  routines = std::make_unique<RoutineScheduler>();
  hierarchy = std::make_unique<Hierarchy>();
  scenes = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  // Routines first (their frames may hold handles), then the objects, then the systems
  // those objects were registered with.
  routines.reset();
  hierarchy.reset();
  systems.clear();
  scenes.reset();
  preferences.reset();
  current = nullptr;
}

Engine& Engine::Get() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

PreferenceStore& Engine::GetPreferences() {
  if (!preferences) preferences = std::make_unique<PreferenceStore>(settings.dataDir / "prefs.sqlite");
  return *preferences;
}

template <class Hook>
void Engine::CallBehaviours(BehaviourPass pass, const char* hookName, Hook hook) {
  // Behaviours added during the pass come after its members of now and wait for the next
  // pass; destroyed ones stay in memory until the destruction step and are skipped by their
  // lifeline, and only that step closes their gaps.
  const BehaviourList& members = hierarchy->Behaviours(pass);
  size_t count = members.Size();
  for (size_t i = 0; i < count; ++i)
    if (Behaviour* b = members.At(i); b && b->IsAlive() && b->enableCalled)
      Hierarchy::Guard(*b, hookName, [&] { hook(*b); });
}

void Engine::AddSystem(std::type_index type, SystemOrder order, std::unique_ptr<EngineSystem> system) {
  auto after = std::find_if(systems.begin(), systems.end(), [order](const SystemEntry& e) { return e.order > order; });
  systems.insert(after, SystemEntry{type, order, std::move(system)});
}

template <class Call>
void Engine::ForEachSystem(Call call) {
  // A snapshot: a system may create another one while it is called, which takes its place in
  // the order from the next step on. The steps never nest, so one list serves them all.
  calling.clear();
  for (auto& entry : systems) calling.push_back(entry.system.get());
  for (EngineSystem* system : calling) call(*system);
}

void Engine::RunFixedSteps() {
  int steps = time->TakeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    time->SetInFixedStep(true);
    CallBehaviours(BehaviourPass::FixedUpdate, "FixedUpdate", [](Behaviour& b) {
      if (b.started) b.FixedUpdate();
    });
    ForEachSystem([](EngineSystem& s) { s.FixedStep(Time::FIXED_STEP); });
    time->SetInFixedStep(false);
  }
}

void Engine::RunFrame(double realSeconds) {
  time->BeginFrame(realSeconds);
  ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
  RunFixedSteps();
  CallBehaviours(BehaviourPass::Start, "Start", [](Behaviour& b) {
    if (!b.started) {
      b.started = true;
      b.Start();
    }
  });
  hierarchy->Behaviours(BehaviourPass::Start).RemoveIf([](const Behaviour& b) { return b.started; });
  CallBehaviours(BehaviourPass::Update, "Update", [](Behaviour& b) {
    if (b.started) b.Update();
  });
  routines->Step();
  CallBehaviours(BehaviourPass::LateUpdate, "LateUpdate", [](Behaviour& b) {
    if (b.started) b.LateUpdate();
  });
  ForEachSystem([](EngineSystem& s) { s.RealTimeStep(Time::UnscaledDeltaTime()); });
  ForEachSystem([](EngineSystem& s) { s.Render(); });
  hierarchy->FlushDestructions();
  ProcessLoadingPoint();
}

void Engine::ProcessLoadingPoint() {
  scenes->ProcessLoadingPoint();
  hierarchy->FlushDestructions();
}

void Engine::NotifyPause(bool paused) {
  CallBehaviours(BehaviourPass::All, "OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
  ForEachSystem([paused](EngineSystem& s) { s.OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
  CallBehaviours(BehaviourPass::All, "OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace engine
