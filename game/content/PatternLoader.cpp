#include "game/content/PatternLoader.h"

#include <algorithm>
#include <cmath>

#include "game/content/ContentError.h"
#include "game/content/ContentReader.h"

namespace game {

namespace {

using Pattern = PatternContent;

const std::map<std::string, Pattern::ObstacleKind> OBSTACLE_KINDS{
    {"plain", Pattern::ObstacleKind::Plain},
    {"animated", Pattern::ObstacleKind::Animated},
    {"moving", Pattern::ObstacleKind::Moving}};
const std::map<std::string, Pattern::Shape> SHAPES{
    {"box", Pattern::Shape::Box}, {"cylinder", Pattern::Shape::Cylinder}, {"cone", Pattern::Shape::Cone}};
const std::map<std::string, Pattern::Motion> MOTIONS{
    {"swing", Pattern::Motion::Swing}, {"slide", Pattern::Motion::Slide}, {"rise", Pattern::Motion::Rise}};
const std::map<std::string, Pattern::SceneryKind> SCENERY_KINDS{
    {"tree", Pattern::SceneryKind::Tree},
    {"pine", Pattern::SceneryKind::Pine},
    {"rock", Pattern::SceneryKind::Rock},
    {"house", Pattern::SceneryKind::House}};

constexpr float MAX_LATERAL = 60.0f;

float Degrees(glm::vec2 a, glm::vec2 b) {
  float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
  return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

std::string PointField(size_t i) { return "points[" + std::to_string(i) + "]"; }

void CheckRoadShape(const ContentReader& road, const std::vector<glm::vec3>& points) {
  glm::vec3 first = points[1] - points[0];
  if (Degrees({first.x, first.z}, {0.0f, 1.0f}) > PatternLoader::MAX_START_HEADING_DEGREES)
    road.Fail("points", "the road must start heading +z, the way the cars are set down");
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].y < 0.0f || points[i].y > PatternLoader::MAX_HEIGHT)
      road.Fail(PointField(i), "the road must stay between 0 and 6 m above the field");
    if (i == 0) continue;
    glm::vec3 d = points[i] - points[i - 1];
    float run = glm::length(glm::vec2(d.x, d.z));
    if (run < 1.0f) road.Fail(PointField(i), "lies less than 1 m from the point before it");
    if (std::abs(d.y) > PatternLoader::MAX_SLOPE * run)
      road.Fail(PointField(i), "the slope towards it is steeper than 20%");
    if (i < 2) continue;
    glm::vec3 before = points[i - 1] - points[i - 2];
    if (Degrees({before.x, before.z}, {d.x, d.z}) > PatternLoader::MAX_TURN_DEGREES)
      road.Fail(PointField(i - 1), "the road turns more than 60 degrees there");
  }
}

Pattern::Placement ReadPlacement(const ContentReader& r) {
  Pattern::Placement at;
  at.Percent = r.Float("percent", 0.0f, 1.0f);
  at.Lateral = r.Float("lateral", 0.0f, -MAX_LATERAL, MAX_LATERAL);
  at.Yaw = r.Float("yaw", 0.0f, -360.0f, 360.0f);
  return at;
}

void ReadAnimation(const ContentReader& r, Pattern::Obstacle& o) {
  o.Movement = r.Choice("motion", MOTIONS);
  float maxAmplitude = o.Movement == Pattern::Motion::Swing ? 180.0f : 20.0f;
  o.Amplitude = r.Float("amplitude", 0.0f, maxAmplitude);
  o.Period = r.Float("period", 0.5f, 60.0f);
  o.Phase = r.Float("phase", 0.0f, 0.0f, 1.0f);
  if (o.Movement == Pattern::Motion::Rise && o.Amplitude < o.Size.y)
    r.Fail("amplitude", "a rising obstacle must sink at least its own height into the road");
}

void ReadMovement(const ContentReader& r, Pattern::Obstacle& o) {
  auto path = r.Items("path");
  if (path.size() < 2) r.Fail("path", "a moving obstacle's road needs at least two points");
  for (auto& point : path) o.Path.push_back(ReadPlacement(point));
  o.Speed = r.Float("speed", 0.0f, 40.0f);
  o.StartPercent = r.Float("startPercent", 0.0f, 0.0f, 1.0f);
}

Pattern::Obstacle ReadObstacle(const ContentReader& r) {
  Pattern::Obstacle o;
  o.Kind = r.Choice("kind", OBSTACLE_KINDS);
  o.Form = r.Choice("shape", SHAPES, Pattern::Shape::Box);
  o.Size = r.Size("size");
  o.Colour = r.Colour("colour", glm::vec3(0.85f, 0.3f, 0.2f));
  if (o.Kind == Pattern::ObstacleKind::Moving) {
    ReadMovement(r, o);
  } else {
    o.At = ReadPlacement(r);
    if (o.Kind == Pattern::ObstacleKind::Animated) ReadAnimation(r, o);
  }
  return o;
}

Pattern::Bump ReadBump(const ContentReader& r) {
  Pattern::Bump bump;
  bump.Percent = r.Float("percent", 0.0f, 1.0f);
  bump.Height = r.Float("height", 0.05f, 0.6f);
  bump.Length = r.Float("length", 2.0f, 20.0f);
  return bump;
}

Pattern::Scenery ReadScenery(const ContentReader& r) {
  Pattern::Scenery s;
  s.Kind = r.Choice("kind", SCENERY_KINDS);
  s.At = ReadPlacement(r);
  s.Scale = r.Float("scale", 1.0f, 0.2f, 5.0f);
  return s;
}

int ReadTime(const ContentReader& r) {
  int time = r.Int("time", 0, PatternLoader::MAX_TIME);
  if (time == 0) r.Fail("time", "a level needs a time limit above zero seconds");
  return time;
}

}  // namespace

PatternContent PatternLoader::Load(const std::filesystem::path& file) {
  auto document = ContentReader::ParseFile(file);
  ContentReader root(document, file.string());
  Pattern pattern;
  pattern.File = file.string();
  pattern.Name = root.String("name");
  pattern.Time = ReadTime(root);
  auto road = root.Object("road");
  pattern.RoadPoints = road.Points("points", 2, "a road needs at least two points");
  CheckRoadShape(road, pattern.RoadPoints);
  pattern.RoadWidth = road.Float("width", 3.0f, 20.0f);
  for (auto& item : road.OptionalItems("bumps")) pattern.Bumps.push_back(ReadBump(item));
  pattern.KeyStartPercent = root.Object("key").Float("startPercent", 0.0f, 1.0f);
  for (auto& item : root.Items("obstacles")) pattern.Obstacles.push_back(ReadObstacle(item));
  for (auto& item : root.OptionalItems("scenery")) pattern.SceneryItems.push_back(ReadScenery(item));
  return pattern;
}

std::vector<PatternContent> PatternLoader::LoadDirectory(const std::filesystem::path& dir) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(dir, error))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (error) throw ContentError(dir.string(), "", "cannot be read: " + error.message());
  if (files.empty()) throw ContentError(dir.string(), "", "holds no level pattern (*.json)");
  std::sort(files.begin(), files.end());
  std::vector<PatternContent> patterns;
  for (auto& f : files) patterns.push_back(Load(f));
  return patterns;
}

}  // namespace game
