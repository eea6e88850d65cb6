/*
 * Clamps alpha to 0..1; NaN, which clamp would pass through, becomes 0.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float value) { LayoutClock::Set(alpha, std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f)); }

}  // namespace engine
