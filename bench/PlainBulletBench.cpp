// The world of PhysicsBench built in plain Bullet, with nothing of the engine around it: the
// same 500 m road of chunked triangle meshes, a car of two boxes on four raycast wheels, a
// trailer of six boxes on two wheels hinged behind it and eight cargo boxes on its bed, the
// same masses, centres of mass and solver iterations. What the engine's step costs beyond this
// is the engine's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/spline/RoadMesh.h"
#include "engine/spline/TrackSpline.h"

namespace {

// PlainWorld builds the road, car, trailer, hinge and cargo in its constructor and owns all of
// them. Step then steers, sets the engine force and advances Bullet by one fixed step. The
// benchmark warms up with Step, times further calls and uses MoveBack to shift the moving bodies
// before the road runs out. Layouts are given from a body's origin, while Bullet places a body by
// its centre of mass, so Body, Wheels and the hinge frames must all subtract the same offset.
constexpr float ROAD_LENGTH = 500.0f;
constexpr float STEP = 0.02f;
constexpr float CRUISE = 22.7f;  // m/s

// Centre is measured from the body's origin, not its centre of mass. Size holds full edge lengths,
// which Body halves for Bullet.
struct Box {
  btVector3 Centre, Size;
};

class PlainWorld {
 public:
  explicit PlainWorld(int solverIterations) {
    world.getSolverInfo().m_numIterations = solverIterations;
    world.setGravity({0, -9.81f, 0});
    // Bullet then refreshes bounds for active objects alone, so the static road chunks cost
    // nothing here in a step.
    world.setForceUpdateAllAabbs(false);
    BuildRoad();
    car = Body(1000.0f, {0, 0.35f, 0.1f}, {0, 0, 10},
               {{{0, 0.6f, 0}, {1.7f, 0.5f, 3.8f}}, {{0, 1.05f, -0.2f}, {1.4f, 0.45f, 1.8f}}});
    // The order matters: Step steers wheels 0 and 1 and drives wheels 2 and 3.
    carWheels = Wheels(*car, {{-0.8f, 0.53f, 1.25f}, {0.8f, 0.53f, 1.25f}, {-0.8f, 0.53f, -1.25f}, {0.8f, 0.53f, -1.25f}},
                       {0, 0.35f, 0.1f}, 1000.0f, true);
    // The trailer's hitch meets the car's 4.3 m behind the car's origin.
    btVector3 trailerAt(0, 0, 10 - 2.15f - 2.15f);
    // A floor, two sides, two ends and a drawbar. The drawbar spans z 1.3 to 2.2, so it reaches
    // the hinge point at 2.15.
    trailer = Body(500.0f, {0, 0.5f, 0}, trailerAt,
                   {{{0, 0.6f, 0}, {1.7f, 0.15f, 2.6f}},
                    {{-0.8f, 0.85f, 0}, {0.1f, 0.4f, 2.6f}},
                    {{0.8f, 0.85f, 0}, {0.1f, 0.4f, 2.6f}},
                    {{0, 0.85f, 1.25f}, {1.7f, 0.4f, 0.1f}},
                    {{0, 0.85f, -1.25f}, {1.7f, 0.4f, 0.1f}},
                    {{0, 0.5f, 1.75f}, {0.2f, 0.1f, 0.9f}}});
    trailerWheels = Wheels(*trailer, {{-0.85f, 0.53f, -0.2f}, {0.85f, 0.53f, -0.2f}}, {0, 0.5f, 0}, 500.0f, false);
    // Both anchors name one world point, taken relative to each centre of mass: z is 10 - 2.15 =
    // 7.85 from the car and 5.7 + 2.15 = 7.85 from the trailer. If they differed, the solver would
    // start by pulling the bodies together.
    btTransform inCar(btQuaternion::getIdentity(), btVector3(0, 0.45f, -2.15f) - btVector3(0, 0.35f, 0.1f));
    btTransform inTrailer(btQuaternion::getIdentity(), btVector3(0, 0.45f, 2.15f) - btVector3(0, 0.5f, 0));
    btTransform frame(btQuaternion(btVector3(1, 0, 0), -SIMD_HALF_PI));  // z along the hinge's axis, up
    // Multiplying on the right turns the frame's axes and leaves the anchor where it is.
    inCar = inCar * frame;
    inTrailer = inTrailer * frame;
    hinge = std::make_unique<btHingeConstraint>(*car, *trailer, inCar, inTrailer, false);
    // The true flag turns off collisions between the two hinged bodies.
    world.addConstraint(hinge.get(), true);
    for (int i = 0; i < 8; ++i) {
      // Integer division makes four rows of two: box 5 is in row 2, at x 0.35 and z -0.9 + 1.1 =
      // 0.2. The boxes start 2.5 cm above the floor, their undersides at 0.7 and its top at 0.675.
      btVector3 at = trailerAt + btVector3((i % 2) ? 0.35f : -0.35f, 0.9f, -0.9f + 0.55f * static_cast<float>(i / 2));
      Body(15.0f, {0, 0, 0}, at, {{{0, 0, 0}, {0.4f, 0.4f, 0.4f}}});
    }
  }

  // The world holds raw pointers and is destroyed after the bodies, vehicles and hinge, so these
  // must be taken out of it first.
  ~PlainWorld() {
    world.removeConstraint(hinge.get());
    for (auto& vehicle : vehicles) world.removeAction(vehicle.get());
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }

  // The driver of PhysicsBench: keep to the middle of the road, pulling up to the speed the
  // engine's car settles at there.
  void Step() {
    const btTransform& pose = car->getWorldTransform();
    btVector3 forward = pose.getBasis().getColumn(2);
    // Degrees, from the sideways offset and the heading. At x = 0.5 with the nose straight this
    // gives -2; a forward.x of 0.1 adds another -4, and the sum is held within 10 either way.
    float steer = std::clamp(-4.0f * pose.getOrigin().x() - 40.0f * forward.x(), -10.0f, 10.0f);
    for (int i = 0; i < 2; ++i) carWheels->setSteeringValue(btRadians(steer), i);
    // Full force or none: below CRUISE the two rear wheels get 2400 each.
    float pull = car->getLinearVelocity().dot(forward) < CRUISE ? 2400.0f : 0.0f;
    for (int i = 2; i < 4; ++i) carWheels->applyEngineForce(pull, i);
    // With zero substeps Bullet takes one step of exactly the given time and carries no remainder
    // into the next call.
    world.stepSimulation(STEP, 0, STEP);
  }

  float CarZ() const { return car->getCenterOfMassPosition().z(); }
  float CarX() const { return car->getCenterOfMassPosition().x(); }
  float CarSpeed() const { return car->getLinearVelocity().length(); }

  // Back to the start of the road, moving on as before.
  void MoveBack(float metres) {
    for (auto& body : bodies) {
      // Zero inverse mass marks the static road chunks, which must stay in place.
      if (body->getInvMass() == 0) continue;
      btTransform pose = body->getWorldTransform();
      pose.getOrigin() += btVector3(0, 0, -metres);
      body->setWorldTransform(pose);
      // Shifted along with the world pose so the two agree. Velocities are untouched, and the
      // equal shift keeps the hinge and the cargo's places intact.
      body->setInterpolationWorldTransform(pose);
    }
  }

 private:
  void BuildRoad() {
    engine::TrackSpline spline;
    spline.SetControlPoints({{0, 0, 0}, {0, 0, ROAD_LENGTH / 2}, {0, 0, ROAD_LENGTH}});
    engine::RoadMeshSettings settings;
    settings.Width = 10.0f;
    for (auto& chunk : engine::RoadMesh::Build(spline, settings)) {
      auto triangles = std::make_unique<btTriangleMesh>(true, false);
      auto at = [&chunk](uint32_t i) { return btVector3(chunk.Vertices[i].x, chunk.Vertices[i].y, chunk.Vertices[i].z); };
      // The i + 2 bound leaves out an incomplete last triangle instead of reading past the
      // indices.
      for (size_t i = 0; i + 2 < chunk.Indices.size(); i += 3)
        triangles->addTriangle(at(chunk.Indices[i]), at(chunk.Indices[i + 1]), at(chunk.Indices[i + 2]));
      // The shape refers to the triangle mesh without owning it, so both are kept. Moving the
      // unique_ptr below does not change the mesh's address.
      shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true));
      meshes.push_back(std::move(triangles));
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
      bodies.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(bodies.back().get());
    }
  }

  // A body of boxes placed about its centre of mass `com` (along the body's axes from `origin`).
  btRigidBody* Body(float mass, btVector3 com, btVector3 origin, std::vector<Box> boxes) {
    btCollisionShape* shape;
    // A lone box centred on the centre of mass, as the cargo is, needs no compound around it.
    if (boxes.size() == 1 && boxes[0].Centre == com) {
      shapes.push_back(std::make_unique<btBoxShape>(boxes[0].Size * 0.5f));
      shape = shapes.back().get();
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(boxes.size()));
      for (const Box& box : boxes) {
        // A compound does not own its children, so they are stored in shapes as well.
        shapes.push_back(std::make_unique<btBoxShape>(box.Size * 0.5f));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), box.Centre - com), shapes.back().get());
      }
      shape = compound.get();
      shapes.push_back(std::move(compound));
    }
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    // Bullet's body position is its centre of mass: the car with its origin at z = 10 starts at
    // (0, 0.35, 10.1).
    info.m_startWorldTransform.setOrigin(origin + com);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  btRaycastVehicle* Wheels(btRigidBody& chassis, std::vector<btVector3> places, btVector3 com, float mass, bool front) {
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet multiplies the suspension force by the chassis mass, so dividing here gives car and
    // trailer the same spring: 35 at 1000 kg, 70 at 500 kg.
    tuning.m_suspensionStiffness = 35000.0f / mass;
    tuning.m_suspensionDamping = 4500.0f / mass;
    tuning.m_suspensionCompression = 4500.0f / mass;
    tuning.m_frictionSlip = 3.0f;
    tuning.m_maxSuspensionTravelCm = 25.0f;
    tuning.m_maxSuspensionForce = 60000.0f;
    rayCasters.push_back(std::make_unique<btDefaultVehicleRaycaster>(&world));
    vehicles.push_back(std::make_unique<btRaycastVehicle>(tuning, &chassis, rayCasters.back().get()));
    btRaycastVehicle& vehicle = *vehicles.back();
    // Without this Bullet could put a slow chassis to sleep.
    chassis.setActivationState(DISABLE_DEACTIVATION);
    // Right is x, up is y and forward is z, matching the column Step reads as forward.
    vehicle.setCoordinateSystem(0, 1, 2);
    for (size_t i = 0; i < places.size(); ++i)
      vehicle.addWheel(places[i] - com, {0, -1, 0}, {-1, 0, 0}, 0.25f, 0.35f, tuning, front && i < 2);
    world.addAction(&vehicle);
    return &vehicle;
  }

  // The world points at the four objects above it, so they must be declared first and thus outlive
  // it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btTriangleMesh>> meshes;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btDefaultVehicleRaycaster>> rayCasters;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  std::unique_ptr<btHingeConstraint> hinge;
  btRigidBody* car = nullptr;
  btRigidBody* trailer = nullptr;
  btRaycastVehicle* carWheels = nullptr;
  btRaycastVehicle* trailerWheels = nullptr;
};

void BM_PlainBulletCarTrailerCargo(benchmark::State& state) {
  PlainWorld world(static_cast<int>(state.range(0)));
  // Two simulated seconds, so the drop onto the wheels and the start are not timed.
  for (int i = 0; i < 100; ++i) world.Step();
  for (auto _ : state) {
    world.Step();
    if (world.CarZ() > ROAD_LENGTH - 30.0f) {
      state.PauseTiming();
      // Past 470 m the car goes back 460 m, to just over 10 m.
      world.MoveBack(ROAD_LENGTH - 40.0f);
      state.ResumeTiming();
    }
  }
  state.counters["speed m/s"] = world.CarSpeed();
  state.counters["off centre m"] = world.CarX();
}
// Argument: solver iterations, as PhysicsBench's.
BENCHMARK(BM_PlainBulletCarTrailerCargo)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
