// Plans of caps and waits, each driven against the forecast; the furthest clear one wins.
#include "game/bot/SpeedPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
constexpr float CAPS[] = {0.0f, 16.0f, 13.0f, 10.0f, 8.0f, 6.0f, 4.0f, 2.0f};  // 0: the top speed
// Waits of every CAPS entry; the first FINE_CAPS caps also wait in FINE_WAIT steps up to
// FINE_UNTIL, to hit a short gap.
constexpr float WAITS[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f};
constexpr int FINE_CAPS = 2;
constexpr float FINE_WAIT = 0.1f;
constexpr float FINE_UNTIL = 3.0f;
// Reaching the end counts this many metres for every second left of the horizon, so the
// plan that gets there sooner wins.
constexpr double END_BONUS = 100.0;
}  // namespace

std::vector<SpeedPlanner::Plan> SpeedPlanner::Plans(const Situation& situation) const {
  std::vector<Plan> plans;
  if (situation.Previous.Cap > 0.0f)
    plans.push_back({.Wait = std::max(0.0f, situation.Previous.Wait), .Cap = situation.Previous.Cap});
  auto capOf = [this](float cap) { return cap > 0.0f ? cap : settings.TopSpeed; };
  for (float wait : WAITS)
    for (float cap : CAPS) plans.push_back({.Wait = wait, .Cap = capOf(cap)});
  for (int i = 0; i < FINE_CAPS; ++i)
    for (float wait = FINE_WAIT; wait < FINE_UNTIL; wait += FINE_WAIT) plans.push_back({.Wait = wait, .Cap = capOf(CAPS[i])});
  return plans;
}

SpeedPlanner::Decision SpeedPlanner::Decide(const Situation& situation) const {
  auto padded = Padded(Ahead(situation));
  auto later = Later(padded);
  Blocked blocked = Block(padded, situation);
  auto plans = Plans(situation);
  // The hard-braking outcomes, kept for the fallback below when no plan keeps clear.
  std::vector<Outcome> outcomes(plans.size());
  for (float deceleration : {settings.SoftDeceleration, settings.HardDeceleration}) {
    const Plan* best = nullptr;
    Outcome bestOutcome;
    for (size_t i = 0; i < plans.size(); ++i) {
      const Plan& plan = plans[i];
      // A plan that cannot get further than the best so far cannot replace it.
      if (best && Furthest(situation, plan, deceleration) <= bestOutcome.Score + 1e-6) continue;
      double beat = best ? bestOutcome.Score + 1e-6 : -std::numeric_limits<double>::infinity();
      Outcome outcome = Drive(situation, blocked, later, plan, deceleration, beat);
      outcomes[i] = outcome;
      if (outcome.Clear && (!best || outcome.Score > bestOutcome.Score + 1e-6)) {
        best = &plan;
        bestOutcome = outcome;
      }
    }
    if (best)
      return {.TargetSpeed = bestOutcome.FirstTarget,
              .Clear = true,
              .Urgent = deceleration > settings.SoftDeceleration,
              .Cap = best->Cap,
              .Wait = best->Wait};
  }
  // Nothing keeps clear: put the touch off as long as possible, braking hard.
  const Plan* latest = &plans.front();
  Outcome latestOutcome = outcomes.front();
  for (size_t i = 0; i < plans.size(); ++i) {
    const Plan& plan = plans[i];
    const Outcome& outcome = outcomes[i];
    bool hitsLater = outcome.HitTime > latestOutcome.HitTime + 1e-4f;
    bool asLateButSlower =
        std::abs(outcome.HitTime - latestOutcome.HitTime) <= 1e-4f && outcome.FirstTarget < latestOutcome.FirstTarget;
    if (hitsLater || asLateButSlower) {
      latest = &plan;
      latestOutcome = outcome;
    }
  }
  return {.TargetSpeed = latestOutcome.FirstTarget,
          .Clear = false,
          .Urgent = true,
          .Cap = latest->Cap,
          .Wait = latest->Wait};
}

int SpeedPlanner::Entries() const { return static_cast<int>(std::round(settings.Reach / settings.Step)) + 1; }

SpeedPlanner::Outcome SpeedPlanner::Drive(const Situation& situation, const Blocked& blocked,
                                          const std::vector<Footprint>& later, Plan plan, float deceleration,
                                          double beat) const {
  // Metres of slack for the rounding of the float steps, as in Furthest.
  constexpr double SLACK = 0.1;
  Outcome outcome;
  double distance = situation.Distance;
  float speed = std::max(0.0f, situation.Speed);
  const float dt = settings.Step;
  const int horizon = static_cast<int>(std::round(settings.Horizon / dt));
  const int reach = std::max(horizon, Entries() - 1);
  DriveModel fallback;
  const DriveModel& model = situation.Model ? *situation.Model : fallback;
  const double waitCost = static_cast<double>(settings.WaitCost * plan.Wait);
  // A wait no longer than a step is simulated as one step: the car sets off now.
  outcome.FirstTarget = Target(situation, plan, distance, plan.Wait <= dt ? plan.Wait : 0.0f);
  for (int k = 0; k <= reach; ++k) {
    float time = static_cast<float>(k) * dt;
    if (distance >= situation.RoadLength) {
      if (k <= horizon) outcome.Score = situation.RoadLength + END_BONUS * (settings.Horizon - time) - waitCost;
      return outcome;
    }
    // The speed never rises above the cap or the speed now, so the distance at the horizon
    // is bounded; a plan that cannot beat the best so far need not be driven on.
    if (k < horizon) {
      double furthest = distance + static_cast<double>(horizon - k) * dt * std::max(speed, plan.Cap) + SLACK;
      if (furthest < situation.RoadLength && furthest - waitCost <= beat) {
        outcome.Clear = false;
        return outcome;
      }
    }
    // The first entry is where things are now: nothing the plan does changes it.
    if (k > 0 && Touches(blocked, situation, distance, k)) {
      outcome.Clear = false;
      outcome.HitTime = time;
      return outcome;
    }
    if (k == horizon) outcome.Score = distance - waitCost;
    // Past the horizon the plan only has to show it passes or can stop.
    if (k >= horizon && !CannotStop(later, situation, distance, speed)) return outcome;
    float target = Target(situation, plan, distance, time);
    if (speed < target)
      speed = std::min(target, speed + model.Acceleration(speed) * dt);
    else
      speed = std::max(target, speed - deceleration * dt);
    distance += static_cast<double>(speed * dt);
  }
  outcome.Clear = false;
  outcome.HitTime = static_cast<float>(reach) * dt;
  return outcome;
}

double SpeedPlanner::Furthest(const Situation& situation, Plan plan, float deceleration) const {
  // Metres of slack for the rounding of a hundred and more float steps.
  constexpr double SLACK = 0.1;
  const double dt = settings.Step;
  const double horizon = std::round(settings.Horizon / settings.Step) * dt;
  const double now = std::max(0.0f, situation.Speed);
  // The speed never rises above the cap or the speed now, and while waiting it only falls,
  // at the deceleration: the car coasts to a stop in at most now² / 2a.
  const double fastest = std::max(now, static_cast<double>(plan.Cap));
  const double waited = std::min(now * (plan.Wait + dt), now * now / (2.0 * deceleration) + now * dt);
  const double driven = fastest * (std::max(0.0, horizon - plan.Wait) + dt);
  const double furthest = situation.Distance + waited + driven + SLACK;
  // A plan that may reach the end scores by its time there instead: no bound short of that.
  if (furthest >= situation.RoadLength) return std::numeric_limits<double>::infinity();
  return furthest - static_cast<double>(settings.WaitCost * plan.Wait);
}

float SpeedPlanner::Target(const Situation& situation, Plan plan, double distance, float time) const {
  if (time < plan.Wait) return 0.0f;
  float limit =
      situation.Limits && !situation.Limits->Empty() ? situation.Limits->Allowed(distance) : settings.TopSpeed;
  return std::min(plan.Cap, limit);
}

Footprint SpeedPlanner::PartAt(const Situation& situation, const Part& part, double distance) const {
  float along = static_cast<float>(distance);
  float left = std::min(0.0f, situation.Lateral), right = std::max(0.0f, situation.Lateral);
  return {.AlongMin = along - part.Rear - settings.GapAlong,
          .AlongMax = along + part.Front + settings.GapAlong,
          .AcrossMin = left - part.HalfWidth - settings.GapAcross,
          .AcrossMax = right + part.HalfWidth + settings.GapAcross,
          .UpMin = part.Bottom,
          .UpMax = part.Top};
}

SpeedPlanner::Blocked SpeedPlanner::Block(const std::vector<ObstacleForecast>& padded, const Situation& situation) const {
  Blocked blocked;
  blocked.Steps = std::max(static_cast<int>(std::round(settings.Horizon / settings.Step)), Entries() - 1) + 1;
  std::vector<const Footprint*> run;
  for (const Part& part : situation.Vehicle) {
    // Across and up a part covers the same wherever it is along the road.
    Footprint band = PartAt(situation, part, 0.0);
    for (int step = 0; step < blocked.Steps; ++step) {
      run.clear();
      for (const auto& forecast : padded) {
        const auto& path = forecast.Path;
        const Footprint& entry = path[static_cast<size_t>(std::min(step, static_cast<int>(path.size()) - 1))];
        if (band.AcrossMin < entry.AcrossMax && entry.AcrossMin < band.AcrossMax && band.UpMin < entry.UpMax &&
            entry.UpMin < band.UpMax)
          run.push_back(&entry);
      }
      std::sort(run.begin(), run.end(), [](const Footprint* a, const Footprint* b) { return a->AlongMin < b->AlongMin; });
      blocked.Runs.push_back(blocked.Starts.size());
      float reach = -std::numeric_limits<float>::infinity();
      for (const Footprint* entry : run) {
        reach = std::max(reach, entry->AlongMax);
        blocked.Starts.push_back(entry->AlongMin);
        blocked.Reaches.push_back(reach);
      }
    }
  }
  blocked.Runs.push_back(blocked.Starts.size());
  return blocked;
}

bool SpeedPlanner::Touches(const Blocked& blocked, const Situation& situation, double distance, int step) const {
  for (size_t p = 0; p < situation.Vehicle.size(); ++p) {
    auto [alongMin, alongMax] = AlongAt(situation.Vehicle[p], distance);
    size_t run = p * static_cast<size_t>(blocked.Steps) + static_cast<size_t>(step);
    auto begin = blocked.Starts.begin() + static_cast<long>(blocked.Runs[run]);
    auto end = blocked.Starts.begin() + static_cast<long>(blocked.Runs[run + 1]);
    // The entries that begin before the part ends; one of them touches it when the furthest
    // of their ends lies beyond the part's start.
    auto after = std::lower_bound(begin, end, alongMax);
    if (after != begin && blocked.Reaches[static_cast<size_t>(after - blocked.Starts.begin()) - 1] > alongMin)
      return true;
  }
  return false;
}

// Whether the car, braking hard, could not stop short of whatever may stand ahead of it
// later (see Later).
bool SpeedPlanner::CannotStop(const std::vector<Footprint>& later, const Situation& situation, double distance,
                              float speed) const {
  float stopping = speed * speed / (2.0f * settings.HardDeceleration);
  for (const Part& part : situation.Vehicle) {
    Footprint ahead = PartAt(situation, part, distance);
    ahead.AlongMin = static_cast<float>(distance) + part.Front;
    ahead.AlongMax += stopping;
    for (const Footprint& obstacle : later)
      if (ahead.Overlaps(obstacle)) return true;
  }
  return false;
}

// Where each obstacle may stand once its forecast has run out: where a moving one has got
// to, anywhere a repeating one goes.
std::vector<Footprint> SpeedPlanner::Later(const std::vector<ObstacleForecast>& padded) {
  std::vector<Footprint> later;
  for (const auto& forecast : padded) {
    Footprint last = forecast.Path.back();
    if (forecast.Repeats)
      for (const Footprint& entry : forecast.Path) last = last.United(entry);
    later.push_back(last);
  }
  return later;
}

// An obstacle the car already touches is past planning for; the rest are.
std::vector<ObstacleForecast> SpeedPlanner::Ahead(const Situation& situation) const {
  std::vector<ObstacleForecast> ahead;
  for (const auto& forecast : situation.Forecasts) {
    if (forecast.Path.empty()) continue;
    bool touching = false;
    for (const Part& part : situation.Vehicle) {
      Footprint body = PartAt(situation, part, situation.Distance);
      body.AlongMin += settings.GapAlong;
      body.AlongMax -= settings.GapAlong;
      body.AcrossMin += settings.GapAcross;
      body.AcrossMax -= settings.GapAcross;
      touching = touching || forecast.Path.front().Overlaps(body);
    }
    if (!touching) ahead.push_back(forecast);
  }
  return ahead;
}

// Each entry widened to everything the obstacle covers from TimePad before to TimePad after.
std::vector<ObstacleForecast> SpeedPlanner::Padded(const std::vector<ObstacleForecast>& forecasts) const {
  const int pad = static_cast<int>(std::ceil(settings.TimePad / settings.Step - 1e-4f));
  std::vector<ObstacleForecast> padded;
  padded.reserve(forecasts.size());
  for (const auto& forecast : forecasts) {
    const auto& path = forecast.Path;
    const int count = static_cast<int>(path.size());
    ObstacleForecast widened{std::vector<Footprint>(path.size()), forecast.Repeats};
    for (int k = 0; k < count; ++k) {
      Footprint united = path[static_cast<size_t>(k)];
      for (int j = std::max(0, k - pad); j <= std::min(count - 1, k + pad); ++j)
        united = united.United(path[static_cast<size_t>(j)]);
      widened.Path[static_cast<size_t>(k)] = united;
    }
    padded.push_back(std::move(widened));
  }
  return padded;
}

}  // namespace game
