// The root of one level pattern: its road, from the start (percent 0) to the end (percent 1).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class TrackSpline;
}  // namespace engine

namespace game {

class PatternData : public engine::Behaviour {
 public:
  engine::Ref<engine::TrackSpline> Spline;
};

}  // namespace game
