// One level pattern as its content file describes it: the road, the time limit, the key's
// start, obstacles of the three kinds and the scenery beside the road.
//
// Objects are placed along the road rather than at world positions, so that reshaping a
// road carries its obstacles with it: `Percent` is the share of the road's length from its
// start, `Lateral` metres to the right of the road's centre line. They stand on the ground
// there: the road's surface, its shoulders or the embankment down to the field.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game {

struct PatternContent {
  enum class ObstacleKind { Plain, Animated, Moving };
  enum class Shape { Box, Cylinder, Cone };
  // Swing: hangs from a gantry and swings across the road; slide: moves sideways across the
  // road; rise: comes up out of the road and sinks back.
  enum class Motion { Swing, Slide, Rise };
  enum class SceneryKind { Tree, Pine, Rock, House };

  struct Placement {
    float Percent = 0.0f;
    float Lateral = 0.0f;
    float Yaw = 0.0f;  // degrees about the up axis, relative to the road's direction
  };

  struct Obstacle {
    ObstacleKind Kind = ObstacleKind::Plain;
    Placement At;
    Shape Form = Shape::Box;
    glm::vec3 Size{1.0f};    // metres: width, height, length
    glm::vec3 Colour{0.8f};
    // Animated.
    Motion Movement = Motion::Slide;
    float Amplitude = 0.0f;  // metres for slide and rise, degrees for swing
    float Period = 4.0f;     // seconds of game time for one full cycle
    float Phase = 0.0f;      // share of a cycle, 0..1
    // Moving: its own road, as points placed along the level's road, the speed along it and
    // where on it the obstacle starts.
    std::vector<Placement> Path;
    float Speed = 0.0f;      // metres per second
    float StartPercent = 0.0f;
  };

  // A hump across the road and its verges: the car takes it in its stride, loose cargo may
  // not. A smooth rise and fall `Height` metres high over `Length` metres of road.
  struct Bump {
    float Percent = 0.0f;
    float Height = 0.3f;
    float Length = 6.0f;
  };

  struct Scenery {
    SceneryKind Kind = SceneryKind::Tree;
    Placement At;
    float Scale = 1.0f;
  };

  std::string File;
  std::string Name;
  int Time = 0;  // whole seconds
  std::vector<glm::vec3> RoadPoints;
  float RoadWidth = 7.0f;  // metres
  std::vector<Bump> Bumps;
  float KeyStartPercent = 0.0f;
  std::vector<Obstacle> Obstacles;
  std::vector<Scenery> SceneryItems;
};

}  // namespace game
