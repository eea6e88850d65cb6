// Something that acts on the simulation at the start of every simulation step, before gravity
// and the contact solver (the wheels of a vehicle). Internal to the physics folder.
#pragma once

namespace engine {

class BulletWorld;

class StepListener {
 public:
  virtual ~StepListener() = default;
  // `seconds` is the length of the step about to run.
  virtual void BeforeStep(const BulletWorld& world, float seconds) = 0;
};

}  // namespace engine
