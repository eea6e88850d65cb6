/*
 * Turns a level's JSON file into a PatternContent, checking values as they are read. Load passes a
 * ContentReader for each part of the document to a Read function, which fills one struct and
 * reports what it cannot accept through Fail, with the field's name. Checks that compare several
 * values, such as a slope or an amplitude against a height, come after the reads they depend on,
 * so the order of reads matters. Rows of scenery are expanded here, which leaves a flat list of
 * single props. LoadDirectory runs Load over a folder and returns the patterns sorted by path.
 */
#include "game/content/PatternLoader.h"

#include <algorithm>
#include <cmath>

#include "game/content/ContentError.h"
#include "game/content/ContentReader.h"
#include "game/content/SceneryProps.h"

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
const std::map<std::string, Pattern::Vehicle> VEHICLES{
    {"truck", Pattern::Vehicle::Truck}, {"tractor", Pattern::Vehicle::Tractor}};
using Kind = Pattern::SceneryKind;
// A file names a kind by the key given here, so a new SceneryKind cannot be used in a level until
// it has an entry. DefaultHeight and Natural use their default branch for kinds they do not list.
const std::map<std::string, Kind> SCENERY_KINDS{
    {"tree", Kind::Tree},           {"pine", Kind::Pine},         {"rock", Kind::Rock},
    {"house", Kind::House},         {"bush", Kind::Bush},         {"fence", Kind::Fence},
    {"haybale", Kind::HayBale},     {"barn", Kind::Barn},         {"silo", Kind::Silo},
    {"windmill", Kind::Windmill},   {"turbine", Kind::Turbine},   {"palm", Kind::Palm},
    {"cactus", Kind::Cactus},       {"mesa", Kind::Mesa},         {"snowman", Kind::Snowman},
    {"container", Kind::Container}, {"crane", Kind::Crane},       {"lamp", Kind::Lamp},
    {"heap", Kind::Heap},           {"parasol", Kind::Parasol},   {"lighthouse", Kind::Lighthouse},
    {"flowers", Kind::Flowers},     {"patch", Kind::Patch},       {"water", Kind::Water},
    {"clouds", Kind::Clouds},       {"snow", Kind::Snow},         {"leaves", Kind::Leaves},
    {"smoke", Kind::Smoke}};
enum class Side { Both, Left, Right };
const std::map<std::string, Side> SIDES{{"both", Side::Both}, {"left", Side::Left}, {"right", Side::Right}};

// Metres to either side of the centre line. It bounds hand-placed objects and path points, and
// also the sum of a row's lateral and spread.
constexpr float MAX_LATERAL = 60.0f;
constexpr int MAX_ROW_COUNT = 200;

// Angle between two horizontal directions, from 0 to 180 degrees. Rounding can push the cosine of
// parallel vectors slightly past 1, where acos gives NaN; NaN compares false with a limit, so
// without the clamp it would count as within it. Neither vector may be zero, since normalize
// divides by the length.
float Degrees(glm::vec2 a, glm::vec2 b) {
  float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
  return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

std::string PointField(size_t i) { return "points[" + std::to_string(i) + "]"; }

// At most `max` entries in `field`.
void CheckCount(const ContentReader& r, const std::string& field, size_t count, size_t max, const std::string& what) {
  if (count > max)
    r.Fail(field, "has " + std::to_string(count) + " " + what + "; at most " + std::to_string(max) + " are allowed");
}

// Every dimension of `field` at most `max` metres.
glm::vec3 BoundedSize(const ContentReader& r, const std::string& field, float max) {
  glm::vec3 size = r.Size(field);
  if (size.x > max || size.y > max || size.z > max)
    r.Fail(field, "no dimension may exceed " + std::to_string(static_cast<int>(max)) + " m");
  return size;
}

void CheckRoadShape(const ContentReader& road, const std::vector<glm::vec3>& points) {
  CheckCount(road, "points", points.size(), PatternLoader::MAX_ROAD_POINTS, "points");
  // Sums the straight lines between the points, climb included, so the limit can be tested before
  // there is a spline.
  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  if (length > PatternLoader::MAX_ROAD_LENGTH)
    road.Fail("points", "the road is " + std::to_string(static_cast<long>(length)) + " m long; at most " +
                            std::to_string(static_cast<int>(PatternLoader::MAX_ROAD_LENGTH)) + " m are allowed");
  // Reads points[1] without a test because Load has asked for at least two points. Only x and z
  // count: a first step of 2 m in x and 10 m in z is 11.3 degrees off +z and passes, while 3 m in
  // x gives 16.7 degrees and is refused.
  glm::vec3 first = points[1] - points[0];
  if (Degrees({first.x, first.z}, {0.0f, 1.0f}) > PatternLoader::MAX_START_HEADING_DEGREES)
    road.Fail("points", "the road must start heading +z, the way the cars are set down");
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].y < 0.0f || points[i].y > PatternLoader::MAX_HEIGHT)
      road.Fail(PointField(i), "the road must stay between 0 and 6 m above the field");
    if (i == 0) continue;
    glm::vec3 d = points[i] - points[i - 1];
    float run = glm::length(glm::vec2(d.x, d.z));
    // The distance is horizontal, so a point straight above the one before it is refused too. This
    // comes before the turn check, which normalizes the same horizontal step and needs it longer
    // than zero.
    if (run < 1.0f) road.Fail(PointField(i), "lies less than 1 m from the point before it");
    // Climbs and drops are treated alike: 10 m of run allows 2 m up or down.
    if (std::abs(d.y) > PatternLoader::MAX_SLOPE * run)
      road.Fail(PointField(i), "the slope towards it is steeper than 20%");
    if (i < 2) continue;
    glm::vec3 before = points[i - 1] - points[i - 2];
    // The bend lies at the middle one of three points, so the check starts at the third point and
    // the message names the one before it.
    if (Degrees({before.x, before.z}, {d.x, d.z}) > PatternLoader::MAX_TURN_DEGREES)
      road.Fail(PointField(i - 1), "the road turns more than 60 degrees there");
  }
}

// Percent has no fallback, while lateral and yaw default to zero. Obstacles, single props and the
// path points of moving obstacles all come through here, so a changed range affects all of them.
Pattern::Placement ReadPlacement(const ContentReader& r) {
  Pattern::Placement at;
  at.Percent = r.Float("percent", 0.0f, 1.0f);
  at.Lateral = r.Float("lateral", 0.0f, -MAX_LATERAL, MAX_LATERAL);
  at.Yaw = r.Float("yaw", 0.0f, -360.0f, 360.0f);
  return at;
}

void ReadAnimation(const ContentReader& r, Pattern::Obstacle& o) {
  o.Movement = r.Choice("motion", MOTIONS);
  // A swing is measured in degrees and the other motions in metres, hence two limits.
  float maxAmplitude = o.Movement == Pattern::Motion::Swing ? 180.0f : 20.0f;
  o.Amplitude = r.Float("amplitude", 0.0f, maxAmplitude);
  o.Period = r.Float("period", 0.5f, 60.0f);
  o.Phase = r.Float("phase", 0.0f, 0.0f, 1.0f);
  // Relies on ReadObstacle having filled Size first; otherwise the default height of 1 m would be
  // compared. A block 1.5 m high needs an amplitude of at least 1.5, and as the amplitude ends at
  // 20, a rising obstacle cannot be taller than 20 m although Size may reach 50.
  if (o.Movement == Pattern::Motion::Rise && o.Amplitude < o.Size.y)
    r.Fail("amplitude", "a rising obstacle must sink at least its own height into the road");
}

void ReadMovement(const ContentReader& r, Pattern::Obstacle& o) {
  auto path = r.Items("path");
  if (path.size() < 2) r.Fail("path", "a moving obstacle's road needs at least two points");
  CheckCount(r, "path", path.size(), PatternLoader::MAX_PATH_POINTS, "points");
  for (auto& point : path) o.Path.push_back(ReadPlacement(point));
  o.Speed = r.Float("speed", 0.0f, 40.0f);
  o.StartPercent = r.Float("startPercent", 0.0f, 0.0f, 1.0f);
  o.Body = r.Choice("vehicle", VEHICLES, Pattern::Vehicle::Truck);
}

Pattern::Obstacle ReadObstacle(const ContentReader& r) {
  Pattern::Obstacle o;
  o.Kind = r.Choice("kind", OBSTACLE_KINDS);
  o.Form = r.Choice("shape", SHAPES, Pattern::Shape::Box);
  o.Size = BoundedSize(r, "size", PatternLoader::MAX_OBSTACLE_SIZE);
  o.Colour = r.Colour("colour", glm::vec3(0.85f, 0.3f, 0.2f));
  // A moving obstacle takes its position from its path, so its At keeps the defaults and a percent
  // on the obstacle itself is not read.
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

// Metres above the ground for the drifting kinds when the file gives no height. The other kinds
// default to zero, but ReadProp accepts a height for them as well.
float DefaultHeight(Kind kind) {
  switch (kind) {
    case Kind::Clouds: return 32.0f;
    case Kind::Snow: return 16.0f;
    case Kind::Leaves: return 10.0f;
    case Kind::Smoke: return 4.0f;
    default: return 0.0f;
  }
}

// What a single prop and a row of them share.
Pattern::Scenery ReadProp(const ContentReader& r) {
  // At is left for the caller, because a single prop and a row fill it in different ways.
  Pattern::Scenery s;
  s.Kind = r.Choice("kind", SCENERY_KINDS);
  s.Scale = r.Float("scale", 1.0f, 0.2f, 5.0f);
  // Colour is white both when the file says so and when it says nothing; HasColour keeps the two
  // apart.
  s.HasColour = r.Has("colour");
  s.Colour = r.Colour("colour", s.Colour);
  if (r.Has("size")) s.Size = BoundedSize(r, "size", PatternLoader::MAX_PROP_SIZE);
  s.Height = r.Float("height", DefaultHeight(s.Kind), 0.0f, 80.0f);
  return s;
}

// Props that look right turned any way; the others keep the row's yaw, mirrored on the left
// so that a yaw of -90 turns them to face the road on both sides.
bool Natural(Kind kind) {
  switch (kind) {
    case Kind::Tree: case Kind::Pine: case Kind::Rock: case Kind::Bush: case Kind::HayBale: case Kind::Palm:
    case Kind::Cactus: case Kind::Mesa: case Kind::Heap: case Kind::Flowers: return true;
    default: return false;
  }
}

// `count` props spread evenly from `from` to `to` along the road, `lateral` to `lateral` +
// `spread` metres out on the chosen side (alternating for both), at scales `scale` give or
// take `scaleSpread`.
void ReadRow(const ContentReader& r, unsigned row, std::vector<Pattern::Scenery>& items) {
  Pattern::Scenery base = ReadProp(r);
  // The range of `to` begins at `from`, so the step below cannot be negative. Equal values put the
  // whole row at one place along the road.
  float from = r.Float("from", 0.0f, 1.0f), to = r.Float("to", from, 1.0f);
  int count = r.Int("count", 1, MAX_ROW_COUNT);
  // The limit of spread shrinks as lateral grows: with a lateral of 45, spread may be at most 15.
  float lateral = r.Float("lateral", 0.0f, MAX_LATERAL), spread = r.Float("spread", 0.0f, 0.0f, MAX_LATERAL - lateral);
  float scaleSpread = r.Float("scaleSpread", 0.0f, 0.0f, 0.9f);
  Side side = r.Choice("side", SIDES, Side::Both);
  float yaw = r.Float("yaw", 0.0f, -360.0f, 360.0f);
  float step = (to - from) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    auto n = static_cast<unsigned>(i);
    Pattern::Scenery s = base;
    s.Scattered = true;
    // Each prop keeps to the middle part of its own slot, so neighbours do not bunch up. With
    // noise from 0 to 1, a row of 4 from 0.2 to 0.6 has slots of 0.1: the first prop lands between
    // 0.22 and 0.28, the second between 0.32 and 0.38.
    s.At.Percent = std::clamp(from + step * (static_cast<float>(i) + 0.2f + 0.6f * SceneryProps::Noise(row, n, 0)), 0.0f, 1.0f);
    // For both sides, even numbers go right and odd ones left, so a row of 5 has three props on
    // the right and two on the left.
    bool left = side == Side::Left || (side == Side::Both && i % 2 == 1);
    s.At.Lateral = (left ? -1.0f : 1.0f) * (lateral + spread * SceneryProps::Noise(row, n, 1));
    s.At.Yaw = Natural(s.Kind) ? 360.0f * SceneryProps::Noise(row, n, 2) : (left ? -yaw : yaw);
    // Noise from 0 to 1 becomes a factor around 1: scale 2 with a scaleSpread of 0.5 gives 1 to 3.
    // The 0.9 limit on scaleSpread keeps the factor at 0.1 or more.
    s.Scale = base.Scale * (1.0f + scaleSpread * (2.0f * SceneryProps::Noise(row, n, 3) - 1.0f));
    items.push_back(s);
  }
}

// A prop placed by hand, or a row of them when the entry has "count".
void ReadScenery(const ContentReader& r, unsigned index, std::vector<Pattern::Scenery>& items) {
  // The entry's index in the scenery list serves as the row number for Noise, so inserting an
  // entry gives the rows after it different numbers.
  if (r.Has("count")) return ReadRow(r, index, items);
  Pattern::Scenery s = ReadProp(r);
  s.At = ReadPlacement(r);
  items.push_back(s);
}

Pattern::Look ReadLook(const ContentReader& r) {
  Pattern::Look look;
  look.SkyTop = r.Colour("skyTop", look.SkyTop);
  look.SkyHorizon = r.Colour("skyHorizon", look.SkyHorizon);
  look.SkyBottom = r.Colour("skyBottom", look.SkyBottom);
  // Falls back on the horizon colour just read, not on the struct's own fog, so a file that sets
  // only skyHorizon gets fog to match. It must stay below the skyHorizon line.
  look.Fog = r.Colour("fog", look.SkyHorizon);
  look.FogStart = r.Float("fogStart", look.FogStart, 0.0f, 1000.0f);
  look.FogEnd = r.Float("fogEnd", look.FogEnd, 0.0f, 1000.0f);
  // Compares the final values, defaults included: a file that sets only fogStart to 300 is
  // refused, because fogEnd is still 260.
  if (look.FogEnd <= look.FogStart) r.Fail("fogEnd", "the fog must end further away than it starts");
  look.Ambient = r.Colour("ambient", look.Ambient);
  look.Sun = r.Colour("sun", look.Sun);
  look.SunIntensity = r.Float("sunIntensity", look.SunIntensity, 0.0f, 4.0f);
  look.SunPitch = r.Float("sunPitch", look.SunPitch, 5.0f, 90.0f);
  look.SunYaw = r.Float("sunYaw", look.SunYaw, -360.0f, 360.0f);
  look.Field = r.Colour("field", look.Field);
  look.Asphalt = r.Colour("asphalt", look.Asphalt);
  look.Verge = r.Colour("verge", look.Verge);
  look.Embankment = r.Colour("embankment", look.Embankment);
  look.Marking = r.Colour("marking", look.Marking);
  look.Leaves = r.Colour("leaves", look.Leaves);
  look.Needles = r.Colour("needles", look.Needles);
  look.Bark = r.Colour("bark", look.Bark);
  look.Stone = r.Colour("stone", look.Stone);
  look.Wall = r.Colour("wall", look.Wall);
  look.Roof = r.Colour("roof", look.Roof);
  look.Accent = r.Colour("accent", look.Accent);
  look.Water = r.Colour("water", look.Water);
  look.Snowy = r.Bool("snowy", look.Snowy);
  return look;
}

int ReadTime(const ContentReader& r) {
  int time = r.Int("time", 0, PatternLoader::MAX_TIME);
  // Zero is inside the range given to Int so that it gets this clearer message.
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
  auto bumps = road.OptionalItems("bumps");
  CheckCount(road, "bumps", bumps.size(), MAX_BUMPS, "bumps");
  for (auto& item : bumps) pattern.Bumps.push_back(ReadBump(item));
  pattern.KeyStartPercent = root.Object("key").Float("startPercent", 0.0f, 1.0f);
  auto obstacles = root.Items("obstacles");
  CheckCount(root, "obstacles", obstacles.size(), MAX_OBSTACLES, "obstacles");
  for (auto& item : obstacles) pattern.Obstacles.push_back(ReadObstacle(item));
  auto scenery = root.OptionalItems("scenery");
  for (size_t i = 0; i < scenery.size(); ++i) {
    ReadScenery(scenery[i], static_cast<unsigned>(i), pattern.SceneryItems);
    // Checked after every entry because one row can add up to 200 props. Eleven full rows make
    // 2200 and are refused at the eleventh, before later entries are counted, which is why the
    // message says "or more".
    CheckCount(root, "scenery", pattern.SceneryItems.size(), MAX_PROPS, "props or more");
  }
  if (root.Has("look")) pattern.Colours = ReadLook(root.Object("look"));
  return pattern;
}

std::vector<PatternContent> PatternLoader::LoadDirectory(const std::filesystem::path& dir) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(dir, error))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Given an error code, the iterator's constructor reports a folder it cannot open there and the
  // loop runs zero times. Testing the error before the empty list keeps such a folder from being
  // reported as one without patterns.
  if (error) throw ContentError(dir.string(), "", "cannot be read: " + error.message());
  if (files.empty()) throw ContentError(dir.string(), "", "holds no level pattern (*.json)");
  // A directory is listed in no particular order. Paths compare as text, so "10.json" comes before
  // "2.json" unless the numbers are padded with zeros.
  std::sort(files.begin(), files.end());
  std::vector<PatternContent> patterns;
  for (auto& f : files) patterns.push_back(Load(f));
  return patterns;
}

}  // namespace game
