// What a thing takes up of the road, in the road's own frame: metres along the road from its
// start, metres to the right of the centre line and metres above the road surface there.
#pragma once

#include <algorithm>

namespace game {

struct Footprint {
  float AlongMin = 0.0f, AlongMax = 0.0f;
  float AcrossMin = 0.0f, AcrossMax = 0.0f;
  float UpMin = 0.0f, UpMax = 0.0f;

  bool Overlaps(const Footprint& other) const {
    return AlongMin < other.AlongMax && other.AlongMin < AlongMax && AcrossMin < other.AcrossMax &&
           other.AcrossMin < AcrossMax && UpMin < other.UpMax && other.UpMin < UpMax;
  }
  // The smallest footprint holding both.
  Footprint United(const Footprint& other) const {
    return {std::min(AlongMin, other.AlongMin),   std::max(AlongMax, other.AlongMax),
            std::min(AcrossMin, other.AcrossMin), std::max(AcrossMax, other.AcrossMax),
            std::min(UpMin, other.UpMin),         std::max(UpMax, other.UpMax)};
  }
  // Between this (at 0) and `other` (at 1).
  Footprint Blended(const Footprint& other, float share) const {
    auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return {mix(AlongMin, other.AlongMin),   mix(AlongMax, other.AlongMax), mix(AcrossMin, other.AcrossMin),
            mix(AcrossMax, other.AcrossMax), mix(UpMin, other.UpMin),       mix(UpMax, other.UpMax)};
  }
};

}  // namespace game
