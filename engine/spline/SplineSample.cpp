/*
 * Builds a sample's rotation from its Forward and Up through LookRotation.
 */
#include "engine/spline/SplineSample.h"

#include "engine/core/Transform.h"

namespace engine {

glm::quat SplineSample::Rotation() const { return LookRotation(Forward, Up); }

}  // namespace engine
