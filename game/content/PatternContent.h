// One level pattern as its content file describes it: the road, the time limit, the key's
// start, obstacles of the three kinds, the scenery beside the road and the pattern's look.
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
  // What a moving obstacle looks like; its collider is its box either way.
  enum class Vehicle { Truck, Tractor };
  // Props stand on the ground; spinning props (windmill, turbine, crane) turn a part of
  // themselves; patches and water lie flat on the field; the last four are drifting clouds
  // of small things kept around a point above the ground.
  enum class SceneryKind {
    Tree, Pine, Rock, House, Bush, Fence, HayBale, Barn, Silo, Windmill, Turbine, Palm, Cactus,
    Mesa, Snowman, Container, Crane, Lamp, Heap, Parasol, Lighthouse, Flowers, Patch, Water,
    Clouds, Snow, Leaves, Smoke
  };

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
    Vehicle Body = Vehicle::Truck;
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
    // The prop's main colour instead of the look's, when set.
    bool HasColour = false;
    glm::vec3 Colour{1.0f};
    // Metres: a patch's width and length (y unused), a fence's length; zero for the default.
    glm::vec3 Size{0.0f};
    // Metres above the ground of a drifting cloud's centre.
    float Height = 0.0f;
    // Placed by a row rather than by hand: left out where it would stand on a road.
    bool Scattered = false;
  };

  // Colours of the sky, the light, the ground and the props; every pattern has its own.
  struct Look {
    glm::vec3 SkyTop{0.36f, 0.6f, 0.9f};
    glm::vec3 SkyHorizon{0.8f, 0.88f, 0.95f};
    glm::vec3 SkyBottom{0.6f, 0.7f, 0.55f};
    glm::vec3 Fog{0.8f, 0.88f, 0.95f};
    float FogStart = 70.0f;  // metres from the camera
    float FogEnd = 260.0f;
    glm::vec3 Ambient{0.5f, 0.52f, 0.58f};
    glm::vec3 Sun{1.0f, 0.96f, 0.9f};
    float SunIntensity = 1.05f;
    float SunPitch = 50.0f;  // degrees below the horizon the light travels
    float SunYaw = -35.0f;   // degrees about the up axis, from +z
    glm::vec3 Field{0.45f, 0.66f, 0.32f};
    glm::vec3 Asphalt{0.32f, 0.33f, 0.36f};
    glm::vec3 Verge{0.6f, 0.62f, 0.45f};
    glm::vec3 Embankment{0.42f, 0.62f, 0.3f};
    glm::vec3 Marking{0.95f, 0.95f, 0.9f};
    glm::vec3 Leaves{0.3f, 0.6f, 0.25f};
    glm::vec3 Needles{0.16f, 0.42f, 0.26f};
    glm::vec3 Bark{0.42f, 0.3f, 0.2f};
    glm::vec3 Stone{0.55f, 0.55f, 0.52f};
    glm::vec3 Wall{0.93f, 0.88f, 0.78f};
    glm::vec3 Roof{0.72f, 0.25f, 0.2f};
    glm::vec3 Accent{0.95f, 0.75f, 0.2f};  // flowers, trims, parasols, signs
    glm::vec3 Water{0.3f, 0.58f, 0.8f};
    bool Snowy = false;  // snow on the tops of pines, rocks and roofs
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
  Look Colours;
};

}  // namespace game
