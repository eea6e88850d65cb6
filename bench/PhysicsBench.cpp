// Cost of one physics step of the game's heaviest scene: a car on four wheels towing a hinged
// trailer with eight cargo boxes along a 500 m road of chunked triangle meshes; and of one
// ray dropped onto that road, as the level run and the obstacles cast them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/vehicle/TestVehicle.h"

namespace {

using namespace engine;
using namespace engine::testing;

constexpr float ROAD_LENGTH = 500.0f;

struct RoadScene {
  RoadScene() : engine(EngineSettings{std::filesystem::temp_directory_path() / "towline-bench"}) {
    SceneManager::Register("Road", [](Scene&) {});
    SceneManager::LoadScene("Road");
    engine.ProcessLoadingPoint();
    auto spline = GameObject::Create("Spline")->AddComponent<TrackSpline>();
    spline->SetControlPoints({{0, 0, 0}, {0, 0, ROAD_LENGTH / 2}, {0, 0, ROAD_LENGTH}});
    MakeRoad(*spline);
    car = MakeCar({0, 0, 10});
    trailer = MakeTrailer(car);
  }
  Engine engine;
  TestCar car;
  TestTrailer trailer;
};

void BM_PhysicsStepCarTrailerCargo(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  RoadScene scene;
  TestCar& car = scene.car;
  TestTrailer& trailer = scene.trailer;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.SetSolverIterations(static_cast<int>(state.range(0)));
  for (int i = 0; i < 100; ++i) world.FixedStep(0.02f);
  car.Vehicle->Input.Throttle = 0.6f;
  for (auto _ : state) {
    // What the frame loop runs of this scene in a fixed step: the driver keeping to the
    // middle of the road, the controller, then physics.
    Transform& t = car.Root->GetTransform();
    float steer = std::clamp(-4.0f * t.Position().x - 40.0f * t.Forward().x, -10.0f, 10.0f);
    car.Wheels[0]->SetSteerAngle(steer);
    car.Wheels[1]->SetSteerAngle(steer);
    car.Vehicle->FixedUpdate();
    world.FixedStep(0.02f);
    if (car.Root->GetTransform().Position().z > ROAD_LENGTH - 30.0f) {
      state.PauseTiming();
      // Back to the start of the road, moving on as before.
      for (auto* root : {&car.Root->GetTransform(), &trailer.Root->GetTransform()})
        root->Translate({0, 0, 40.0f - ROAD_LENGTH});
      state.ResumeTiming();
    }
  }
  state.counters["speed m/s"] = car.Vehicle->ForwardSpeed();
  state.counters["off centre m"] = car.Root->GetTransform().Position().x;
}
// Argument: solver iterations (the world's default is 15).
BENCHMARK(BM_PhysicsStepCarTrailerCargo)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_RaycastOntoRoad(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  RoadScene scene;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.FixedStep(0.02f);
  float z = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.Raycast({1.0f, 10.0f, z}, {0, -1, 0}, 50.0f));
    z = z > ROAD_LENGTH ? 0.0f : z + 7.3f;
  }
}
BENCHMARK(BM_RaycastOntoRoad);

}  // namespace

BENCHMARK_MAIN();
