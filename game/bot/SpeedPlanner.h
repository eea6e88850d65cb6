// The autopilot's choice of speed: it tries a set of plans (keep to the road's limits under
// some cap, or first stand and wait a while), drives each in its head against where every
// obstacle will be, and keeps the plan that has got furthest at the horizon without touching
// any. A plan must also show, within its reach, that it passes what lies ahead or can still
// stop short of it. The car then aims at that plan's speed for now; the choice is made
// afresh every frame, and the plan chosen last keeps counting its wait down, so that a wait
// ends instead of starting over.
//
// Design note: a fixed set of caps and waits rather than a search over arrival times. The
// obstacles come in three simple kinds, and a dozen caps times waits in tenths of a second
// find a gap in each of them; an exact timing search would be sharper but fragile when the
// forecast is off by a frame.
#pragma once

#include <utility>
#include <vector>

#include "game/bot/DriveModel.h"
#include "game/bot/Footprint.h"
#include "game/bot/ObstacleForecast.h"
#include "game/bot/SpeedLimits.h"

namespace game {

class SpeedPlanner {
 public:
  struct Settings {
    float Horizon = 12.0f;  // seconds over which plans are compared
    // Seconds a plan is followed beyond the horizon while it could not stop short of what
    // may stand ahead: it must pass or be able to stop within this.
    float Reach = 20.0f;
    float Step = 0.1f;               // seconds between the forecast's entries
    float SoftDeceleration = 4.0f;   // m/s² the car slows down at by tapping the brakes
    float HardDeceleration = 12.0f;  // m/s² it slows down at braking hard
    float TimePad = 0.1f;            // seconds an obstacle is taken to be early and late
    float GapAlong = 0.5f;           // metres kept ahead of and behind the car and trailer
    float GapAcross = 0.3f;          // metres kept beside them
    float WaitCost = 0.5f;           // metres of progress one second of waiting is worth less
    float TopSpeed = 40.0f;          // m/s; the cap of the plan without one
  };
  // A box of the car or of its trailer around the car's position, in metres.
  struct Part {
    float Front = 2.0f, Rear = 2.0f;  // ahead of and behind the car's position
    float HalfWidth = 1.0f;
    float Bottom = 0.2f, Top = 1.6f;  // above the road
  };
  // A plan: stand still for `Wait` seconds, then keep to the road's limits under `Cap`.
  struct Plan {
    float Wait = 0.0f;
    float Cap = 0.0f;
  };
  struct Situation {
    double Distance = 0.0;  // metres along the road
    float Speed = 0.0f;     // m/s along the road
    float Lateral = 0.0f;   // metres right of the centre line
    double RoadLength = 0.0;
    std::vector<Part> Vehicle;
    const SpeedLimits* Limits = nullptr;  // none: only the top speed limits
    const DriveModel* Model = nullptr;    // none: the model's default pull
    // Entries one Step apart.
    std::vector<ObstacleForecast> Forecasts;
    // The plan chosen last time, with what is left of its wait: kept to unless a better
    // one turns up, so that a wait ends.
    Plan Previous;
  };
  struct Decision {
    float TargetSpeed = 0.0f;  // m/s to aim at now
    bool Clear = false;        // a plan keeps clear of every obstacle
    bool Urgent = false;       // only braking hard keeps clear, or nothing does
    float Cap = 0.0f;          // of the chosen plan
    float Wait = 0.0f;         // seconds of standing still the chosen plan begins with
  };

  SpeedPlanner() = default;
  explicit SpeedPlanner(const Settings& settings) : settings(settings) {}

  Decision Decide(const Situation& situation) const;
  const Settings& GetSettings() const { return settings; }
  // Forecast entries a decision reads: one per Step up to the Reach.
  int Entries() const;

 private:
  struct Outcome {
    bool Clear = true;
    double Score = 0.0;
    float FirstTarget = 0.0f;
    float HitTime = 0.0f;  // seconds until the first touch, when not clear
  };

  // What the padded obstacles block of the road, per part of the vehicle and forecast step:
  // only the entries that share the part's band across and up (which no plan changes),
  // sorted by where they begin along the road, each with the furthest end of those before
  // it. Whether a part touches any of them is then one binary search, not a pass over all.
  //
  // Design note: the plans are driven ~150 times each frame, so the touch test is the
  // planner's inner loop; the table costs one sort per step and gives the same answer as
  // testing every entry, so the choice of plan is the same.
  struct Blocked {
    std::vector<float> Starts;   // entries' AlongMin, ascending, one run per (part, step)
    std::vector<float> Reaches;  // the greatest AlongMax of the run up to this entry
    std::vector<size_t> Runs;    // where each (part, step) run begins; one more at the end
    int Steps = 0;
  };

  // `beat`: the score a plan must exceed to be chosen; the drive stops as soon as it cannot,
  // and then says nothing that counts.
  Outcome Drive(const Situation& situation, const Blocked& blocked, const std::vector<Footprint>& later, Plan plan,
                float deceleration, double beat) const;
  // A score no drive of the plan can beat (infinite where it may reach the road's end).
  double Furthest(const Situation& situation, Plan plan, float deceleration) const;
  float Target(const Situation& situation, Plan plan, double distance, float time) const;
  Footprint PartAt(const Situation& situation, const Part& part, double distance) const;
  // PartAt's span along the road alone, for the inner loop.
  std::pair<float, float> AlongAt(const Part& part, double distance) const {
    float along = static_cast<float>(distance);
    return {along - part.Rear - settings.GapAlong, along + part.Front + settings.GapAlong};
  }
  Blocked Block(const std::vector<ObstacleForecast>& padded, const Situation& situation) const;
  bool Touches(const Blocked& blocked, const Situation& situation, double distance, int step) const;
  bool CannotStop(const std::vector<Footprint>& later, const Situation& situation, double distance, float speed) const;
  static std::vector<Footprint> Later(const std::vector<ObstacleForecast>& padded);
  std::vector<ObstacleForecast> Ahead(const Situation& situation) const;
  std::vector<ObstacleForecast> Padded(const std::vector<ObstacleForecast>& forecasts) const;
  std::vector<Plan> Plans(const Situation& situation) const;

  Settings settings;
};

}  // namespace game
