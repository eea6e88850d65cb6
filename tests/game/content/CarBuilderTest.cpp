// Every car of the catalogue as the scene builds it: what the game finds on it, and that it
// stands on its wheels and drives at a sensible speed on flat ground.
#include "game/content/CarBuilder.h"

#include "engine/core/EngineFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/content/ContentLibrary.h"
#include "game/vehicle/CarControllerPhysics.h"

namespace game {
namespace {

// Builds the catalogue's cars one at a time on a flat mesh and checks them by stepping the
// physics. OnFlatGround loads a scene with the ground and one car, and the tests then write the
// vehicle controller's Input themselves and read the speed back from the car's rigidbody.
// Position, steps and input have to come in that order, since a car must settle before its driving
// is measured.
class CarBuilderTest : public engine::testing::EngineFixture {
 protected:
  // Car `index` on a flat ground, driven straight through its vehicle controller alone.
  engine::Ref<CarControllerPhysics> OnFlatGround(int index) {
    engine::Ref<CarControllerPhysics> car;
    // The scene name carries the index, so each car gets a scene of its own name. The callback
    // hands the car out through the captured reference.
    LoadNow("Flat" + std::to_string(index), [&](engine::Scene&) {
      auto ground = engine::GameObject::Create("Ground");
      // Both triangles wind so that their normals point up. The strip runs to z = 950, room enough
      // for 15 s at the 30 m/s upper bound, which is 450 m.
      ground->AddComponent<engine::MeshCollider>()->SetMesh({{-50, 0, -50}, {-50, 0, 950}, {50, 0, 950}, {50, 0, -50}},
                                                            {0, 1, 2, 0, 2, 3});
      car = CarBuilder::Build(Catalogue().Cars[index], index);
    });
    // With the car controller off, the Input a test writes is what the vehicle controller works
    // with. It is switched off before the object is activated.
    car->SetEnabled(false);
    car->GetGameObject().SetActive(true);
    return car;
  }

  static const CatalogueContent& Catalogue() { return ContentLibrary::Get().Catalogue(); }
  // This is the length of the whole velocity, so a car still falling or bouncing does not count as
  // resting.
  static float Speed(const CarControllerPhysics& car) { return glm::length(car.Body->Velocity()); }
};

TEST_F(CarBuilderTest, CarsCarryWhatTheGameLooksFor) {
  for (int i = 0; i < static_cast<int>(Catalogue().Cars.size()); ++i) {
    SCOPED_TRACE(i);
    auto car = OnFlatGround(i);
    const auto& content = Catalogue().Cars[i];
    auto& root = car->GetGameObject();
    EXPECT_TRUE(root.CompareTag("Player"));
    for (auto& collider : root.GetComponentsInChildren<engine::Collider>())
      EXPECT_TRUE(collider->CompareTag("Player")) << collider->Name();
    // ASSERT stops here on a missing hitch, because the pointer is dereferenced next.
    auto* hitch = car->GetTransform().Find("TrailerConnectPoint");
    ASSERT_NE(hitch, nullptr);
    EXPECT_EQ(hitch->LocalPosition(), content.Hitch);
    ASSERT_NE(car->GetTransform().Find("EmptyCameraPlayer"), nullptr);
    EXPECT_EQ(car->Body.Get(), root.GetComponent<engine::Rigidbody>().Get());
    EXPECT_FLOAT_EQ(car->maxSteerAngle, content.MaxSteerAngle);
    ASSERT_TRUE(car->VehiclePhysics->FrontLeftWheel);
    ASSERT_TRUE(car->VehiclePhysics->FrontRightWheel);
    EXPECT_EQ(root.GetComponentsInChildren<engine::WheelCollider>().size(), 4u);
  }
}

TEST_F(CarBuilderTest, CarsRestOnTheirWheelsAndCruiseOnFlatGround) {
  for (int i = 0; i < static_cast<int>(Catalogue().Cars.size()); ++i) {
    SCOPED_TRACE(Catalogue().Cars[i].Name);
    auto car = OnFlatGround(i);
    car->GetTransform().SetPosition({0, 0.5f, 0});
    // At 60 steps a second this is 2 s for the drop from half a metre to settle.
    Step(120);
    EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 0.1f) << "the tyres touch the ground at rest";
    // The y of the up vector is the cosine of the tilt: 0.999 allows about 2.6 degrees, and the
    // 0.99 after driving about 8.
    EXPECT_GT(car->GetTransform().Up().y, 0.999f);
    EXPECT_LT(Speed(*car), 0.2f);
    car->VehiclePhysics->Input = {1.0f, 0.0f, 0.0f};
    Step(900);
    EXPECT_GT(Speed(*car), 15.0f);
    EXPECT_LT(Speed(*car), 30.0f);
    EXPECT_GT(car->GetTransform().Up().y, 0.99f);
  }
}

TEST_F(CarBuilderTest, LettingGoSlowsEveryCarAtTheSameGentleRate) {
  for (int i = 0; i < static_cast<int>(Catalogue().Cars.size()); ++i) {
    SCOPED_TRACE(Catalogue().Cars[i].Name);
    auto car = OnFlatGround(i);
    car->GetTransform().SetPosition({0, 0.5f, 0});
    Step(60);
    car->VehiclePhysics->Input = {1.0f, 0.0f, 0.0f};
    while (Speed(*car) < 12.0f) Step(1);
    // What the car controller applies when the finger is lifted.
    car->VehiclePhysics->Input = {0.0f, car->BrakeCoof, car->HandbrakeCoof};
    float before = Speed(*car);
    Step(30);
    // Thirty steps last 0.5 s, so a fall from 12 to 10 m/s would give a rate of 4 m/s².
    float rate = (before - Speed(*car)) / 0.5f;
    EXPECT_NEAR(rate, CarBuilder::BRAKING, 1.5f) << "a locked wheel would stop the car at several g";
  }
}

}  // namespace
}  // namespace game
